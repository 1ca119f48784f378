#pragma once
// The floating HUD over a place: what it is, its price or required level, and which icon shows
// (locked, buy, upgrade). It sits on a world-space canvas; the Billboard beside it turns it to the
// camera. Its words come from the translation table (the Moorvale category) and are written again
// when the player changes the language. While the camera follows the player, HUDs far from him
// switch their canvases off (checked on one frame in five, with a random phase per HUD).
#include <optional>
#include <string>
#include <vector>

#include "game/level/places/entities/EntityModel.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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
    // Does nothing: the HUD draws on change only.
    void OnApplyModel(const EntityModel&) {}
    // The season-pass tag (rooms follow PASS_UPDATED with it); hidden where the HUD has none.
    void OnUpdatePass(bool on);
    // The live-event points tag, shown while an event runs.
    void UpdateLiveOps(bool on);
    const std::vector<Platform::Handle<Platform::UI::Canvas>>& Canvases() const { return _lstCanvas; }
    // The level a locked place shows in place of its raw target (the prestige-adjusted one).
    void SetRequiredLevel(int level) { _requiredLevel = level; }
    const std::string& InfoShown() const { return _info; }
    const std::string& PriceShown() const { return _price; }

    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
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
    void ShowCoinIcon(bool on);
    Platform::Handle<Platform::GameObject> _lockedIcon, _purchaseIcon, _updateIcon;
    // One coin icon per world, in world order; the current world's is _coinIcon.
    std::vector<Platform::Handle<Platform::GameObject>> _lstCoinIcon;
    Platform::Handle<Platform::GameObject> _coinIcon;
    Platform::Handle<Platform::GameObject> _passReq, _liveOpsPoints;
    Platform::Handle<Platform::UI::Image> _imgLiveOpsPoints;
    Platform::Handle<Platform::UI::Text> _infoText, _priceText, _passReqText;
    std::string _info, _price;
    bool _isInit = false;
    std::vector<Platform::Handle<Platform::UI::Canvas>> _lstCanvas;
    int _randomIdx = 0;
    int _requiredLevel = -1;
    Platform::Handle<Game::LiveOps::LiveOpsManager> _liveOps;
};

}  // namespace Game::Level
