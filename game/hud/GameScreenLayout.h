#pragma once
// The root of the main game screen's template: what the screen's code reaches inside it (the element
// list, the countdown labels, the buff panel and the top bar's labels), by references within the
// template.
#include <vector>

#include "game/hud/UIElement.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {
class MoorvalePassIconController;
class UILiveOpsController;
}  // namespace Game::LiveOps

namespace Game::UI {

class UIBuffGeneral;

struct UIElementPair {
    UIElement key = UIElement::None;
    Platform::Handle<Platform::GameObject> val;
    void VisitFields(Platform::FieldVisitor& v);
};

class GameScreenLayout : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    std::vector<UIElementPair> _lstUiElement;
    Platform::Handle<Platform::UI::Text> _txtCounter, _txtBuffCarryCounter, _txtBuffSpeedStaffCounter,
        _txtVipCounter, _txtEndlessOffer;
    Platform::Handle<UIBuffGeneral> _uiBuffGeneral;
    Platform::Handle<Game::LiveOps::MoorvalePassIconController> _passIconController;
    Platform::Handle<Game::LiveOps::UILiveOpsController> _liveOpsUIController;
    // The top bar.
    Platform::Handle<Platform::UI::Text> _cashText, _gemText, _cloverText, _levelText, _progressText;
    Platform::Handle<Platform::UI::Image> _coinIcon, _progressBar;
    Platform::Handle<Platform::GameObject> _developerButton, _hotelsButton;
    // Where reward icons land, by kind of item: the gem, cash and clover counters' icons, the live
    // event's counter, and the level badge for everything else.
    Platform::Handle<Platform::UI::RectTransform> _transTargetGem, _transTargetCash, _transTargetClover,
        _transTargetPoison, _transTargetOther;
    // The refill buttons the refill cycle visits in turn (toilet, sauna, tea room when empty).
    std::vector<UIElement> _lstRefillElement;
};

}  // namespace Game::UI
