#pragma once
// The floating HUD over a place: what it is, its price or required level, and which icon shows
// (locked, buy, upgrade). It sits on a world-space canvas; the Billboard beside it turns it to the
// camera. Its words come from the translation table (the Moorvale category) and are written again
// when the player changes the language.
#include <optional>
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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What a redraw reads of the model, kept by value: the model belongs to its controller.
    struct Shown {
        Orl::EntityType Type = Orl::EntityType::None;
        bool IsLocked = false, IsPurchased = false;
        int PricePurchase = 0, PriceUpdate = 0, LvlNext = 0, TargetPurchaseValue = 0, Area = 0;
    };
    void Redraw();
    void OnLocalized() { Redraw(); }
    std::optional<Shown> _model;
    int _languageListener = 0;
    static void SetActive(Platform::Handle<Platform::GameObject>& h, bool on);
    Platform::Handle<Platform::GameObject> _lockedIcon, _purchaseIcon, _updateIcon;
    Platform::Handle<Platform::UI::Text> _infoText, _priceText;
    std::string _info, _price;
    int _requiredLevel = -1;
};

}  // namespace Game::Level
