#pragma once
// One passive upgrade on a world's prestige card: its name, the idle cash per hour it adds, its
// clover price and the buy button; it slides in as the card lists it.
#include "game/progression/PrestigeManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIPrestigeInfoPopup;

class UIPassiveUpgradeItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(int world, UIPrestigeInfoPopup* card, const PassiveUpgrade& upgrade, int index);
    // Spends the clover and records the upgrade; nothing without enough clover. True when bought.
    bool OnBuyClick();
    const PassiveUpgrade& Upgrade() const { return _upgrade; }
    Platform::UI::Button* BuyButton() const { return _btnBuy.Get(); }

private:
    void SlideIn(int index);

    int _world = 0;
    Platform::Handle<UIPrestigeInfoPopup> _card;
    PassiveUpgrade _upgrade;
    Platform::Handle<Platform::UI::Text> _txtName, _txtPerHour, _txtClover;
    Platform::Handle<Platform::UI::Image> _imgCoin;
    Platform::Handle<Platform::UI::Button> _btnBuy;
    // The row's body slides in from the right while it fades in, one row after the other.
    Platform::Handle<Platform::UI::RectTransform> _slide;
    Platform::Handle<Platform::UI::CanvasGroup> _group;
};

}  // namespace Game::Progression
