#pragma once
// Congratulates the player on a new level of the world and hands out its reward: cash and clover,
// doubled for a rewarded ad or 3 gems. The reward is never lost: however the popup closes
// without a choice (its close control, the overlay, the back key), the base reward is granted.
// While it is open the base reward is also kept in the save, so that quitting (or the app being
// killed) with the popup up grants it at the next start. A trip to the shop for gems hides it
// without a grant: it comes back with the same level when the shop closes, the reward unclaimed.
#include <memory>
#include <optional>
#include <string>

#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {
class GameManager;
}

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

    // The base reward of an open popup, as saved: the world whose wallet takes the cash, the cash
    // and the clover.
    struct PendingReward {
        int world = 1;
        int cash = 0;
        int clover = 0;
    };
    static const std::string kPendingRewardKey;
    static std::optional<PendingReward> LoadPendingReward();
    // At a level start: grants a reward left pending by a popup that never closed, once.
    static bool GrantPendingReward(Game::GameManager& gm);

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    void AddRwAds();
    void AddNormalRw();
    void Grant(bool doubled);
    void LoadIcons();
    void ShowNativeAdSlot();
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
    // Hidden for the shop's gem page: this hide grants nothing, the popup comes back.
    bool _awayInShop = false;
    int _showing = 0;
};

}  // namespace Game::UI
