#pragma once
// The floating HUD over a place: what it is, its price or required level, and which icon shows
// (locked, buy, upgrade). It sits on a world-space canvas; the Billboard beside it turns it to the
// camera.
#include <string>

#include "game/level/places/entities/EntityModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class EntityHudView : public Platform::MonoBehaviour {
public:
    void Locked();
    void ReadyToPuchase();
    void ReadyToUpdate();
    void Show(bool shown);
    bool IsShown() const;
    // Redraws from the model: the kind and level or the requirement, and the price left.
    void OnModelChanged(const EntityModel& model);
    // The level a locked place shows in place of its raw target (the prestige-adjusted one).
    void SetRequiredLevel(int level) { _requiredLevel = level; }
    const std::string& InfoShown() const { return _info; }
    const std::string& PriceShown() const { return _price; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    static void SetActive(Platform::Handle<Platform::GameObject>& h, bool on);
    Platform::Handle<Platform::GameObject> _lockedIcon, _purchaseIcon, _updateIcon;
    Platform::Handle<Platform::UI::Text> _infoText, _priceText;
    std::string _info, _price;
    int _requiredLevel = -1;
};

}  // namespace Game::Level
