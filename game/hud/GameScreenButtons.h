#pragma once
// The game screen's button handlers, by the names its template binds, and the popup or camera pan
// each one opens. None of them logs analytics: the popups they open do.
#include <string>

namespace Game::Level {
enum class BonusViewType : int;
}

namespace Game::UI {

class UIGameView;

class GameScreenButtons {
public:
    explicit GameScreenButtons(UIGameView& screen) : _screen(screen) {}
    GameScreenButtons(const GameScreenButtons&) = delete;
    GameScreenButtons& operator=(const GameScreenButtons&) = delete;

    // False when no button of the screen has a handler of that name.
    bool InvokeHandler(const std::string& handler);

    void OnClickSkillTree();
    void OnClickShop();
    void OnClickShopLiveOps();
    void OnClickDailyQuest();
    // Opens the attendance popup, which turns the day over first when it is due.
    void OnClickDailyAttendance();
    void OnClickOpenSEIWallet();
    void OnClickPass();
    void OnClickLiveOpsPopup();
    void OnClickMoorvaleFund();
    void OnClickNoAdsBtn();
    void OnClickPremiumPack();
    void OnClickVIPBtn();
    void StartCompassPan();
    void OnClickCollectAllCoins();
    void OnClickWakeAllClient();
    void OnClickWakeAllStaff();
    void OnClickShowWorldMap();
    void OnClickLiveOpOffer();
    void OnClickEndlessOffer();
    void OnClickFundSale();
    void OnClickHotels();
    void OnClickDeveloper();
    void OnClickRefillToiletPaper();
    void OnClickRefillSaunaCoal();
    void OnClickRefillTeaRoom();
    void OnClickRequest();
    void OnClickPetFollowPlayer();
    void OnClickPetCollectCoins();
    void OnClickPetServeVIPRequest();

private:
    void SetPetAction(int mode);

    UIGameView& _screen;
};

}  // namespace Game::UI
