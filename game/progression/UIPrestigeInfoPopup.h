#pragma once
// One world's prestige card: its name, prestige level and progress, the idle cash waiting against
// its cap, the idle cash per hour and up to two passive upgrades, and the buttons that collect the
// idle cash (an ad or 3 gems), reset the world and travel to it.
#include <vector>

#include "game/hud/HotelsHudMediator.h"
#include "game/progression/PrestigeManager.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIPrestigeInfoPopup : public Game::UI::UIPopupOrl {
public:
    using Param = Game::UI::PrestigeInfoParam;
    static constexpr int kCollectGemPrice = 3;

    void VisitFields(Platform::FieldVisitor& v) override;

    void OnClickRwAds();
    void OnClickBtnGem();
    void OnClickPrestigeUpgrade();
    void OnGoClick();
    Platform::Async::Task<void> PlayBuyPassiveUpgrade(Platform::Vector3 from);
    Platform::Async::Task<void> HandlePrestigeReset();
    Platform::Async::Task<void> HandleCollectIdleCash();

    void RefreshPrestigeSlider();
    void RefreshIdleCashPerHour();
    void RefreshPassiveUpgradeItems();
    // Counts the idle-cash text up to the stored amount over a second.
    void UpdateIdleText();
    void CheckCanClaimIdleCash();

    int World() const { return _param ? _param->HotelScreenIndex : 0; }
    // The slider's target for a prestige level and the world's level count, and whether it is the
    // segment's full mark (where that segment's star punches).
    struct SliderTarget {
        float value;
        int star;
        bool full;
    };
    static SliderTarget SliderFor(int prestigeLevel, int levelCount);
    // Whether the world may be reset now: a row left, the level past the count, the elevator bought.
    static bool CanReset(int world);
    Platform::UI::Button* ResetButton() const { return _btnReset.Get(); }
    Platform::UI::Button* GoButton() const { return _btnGo.Get(); }
    Platform::UI::Button* GemButton() const { return _btnGem.Get(); }
    Platform::UI::Button* AdButton() const { return _btnAds.Get(); }

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    void OnIdleStep();
    void ReloadInto(int world);
    // The idle-cash text at once, without counting (the card as it opens).
    void ShowIdleTextNow();
    std::string IdleCapText() const;
    Platform::Vector2 ScreenPointOf(const Platform::Transform* t) const;

    std::shared_ptr<Param> _param;
    bool _initialized = false;
    Platform::Tweening::TweenPtr _idleTween;
    Platform::Handle<Platform::UI::Text> _txtName, _txtLevel, _txtIdleCash, _txtGemPrice, _txtPerHour;
    Platform::Handle<Platform::UI::Image> _imgPerHourIcon, _imgCoin1, _imgCoin2;
    Platform::Handle<Platform::UI::Button> _btnGem, _btnAds, _btnReset, _btnGo, _btnClose;
    Platform::Handle<Platform::UI::RectTransform> _starArea;
    Platform::Handle<Platform::UI::Slider> _slider;
    std::vector<Platform::Handle<Platform::GameObject>> _stars;
    Platform::Handle<Platform::Transform> _upgradeContainer;
    Platform::Handle<Platform::UI::CanvasGroup> _upgradeGroup;
    Platform::Handle<Platform::GameObject> _upgradeTemplate, _allBought, _goMarker, _hereMarker;
};

}  // namespace Game::Progression
