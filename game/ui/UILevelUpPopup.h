#pragma once
// Congratulates the player on a new level of the world and hands out its reward: cash and clover,
// doubled for a rewarded ad or 3 gems. The reward is never lost: however the popup closes
// without a choice (its close control, the overlay, the back key), the base reward is granted.
#include <memory>

#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UILevelUpPopup : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        int level = 0;
    };
    static constexpr int GemPrice = 3;

    void VisitFields(Platform::FieldVisitor& v) override;

    void OnClickRwAds();
    void OnClickBtnGem();
    void OnClickNoThanks();

    // Whether this showing's reward was granted yet (by a button or by closing).
    bool RewardGranted() const { return _rewardGranted; }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    void AddRwAds();
    void AddNormalRw();
    void Grant(bool doubled);
    void LoadIcons();
    static Platform::Async::Task<void> ShowNoThanksLater(Platform::Handle<UILevelUpPopup> self, int showing);

    Platform::Handle<Platform::UI::Text> _lvlText, _cashRewardText, _gemText, _cloverRewardText;
    Platform::Handle<Platform::GameObject> _btnNoThanks;
    Platform::Handle<Platform::GameObject> _effectFirework;
    Platform::Handle<Platform::GameObject> _btnGem;
    Platform::Handle<Platform::UI::Image> _imgIconMount, _imgIconCoin;
    Platform::Handle<Platform::GameObject> _adHolder;
    // The three choices of the template.
    Platform::Handle<Platform::UI::Button> _btnRwAds, _btnGemButton, _btnNoThanksButton;
    std::shared_ptr<Param> _param;
    bool _rewardGranted = false;
    int _showing = 0;
};

}  // namespace Game::UI
