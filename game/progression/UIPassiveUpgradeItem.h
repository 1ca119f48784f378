#pragma once
// One passive upgrade on a world's prestige card: its name, the idle cash per hour it adds, its
// clover price and the buy button.
#include "game/progression/PrestigeManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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
    int _world = 0;
    Platform::Handle<UIPrestigeInfoPopup> _card;
    PassiveUpgrade _upgrade;
    Platform::Handle<Platform::UI::Text> _txtName, _txtPerHour, _txtClover;
    Platform::Handle<Platform::UI::Image> _imgCoin;
    Platform::Handle<Platform::UI::Button> _btnBuy;
};

}  // namespace Game::Progression
