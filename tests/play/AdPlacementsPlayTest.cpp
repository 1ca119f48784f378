// Ads in the real game on its own house ads, closed with a touch on the ad's close button. The
// level-up's doubled reward is pressed as the player presses it, its ad plays to the end, and it
// pays twice what "no thanks" pays. Once the level's clock has reached the break time, standing
// on room 1's buy spot buys the room and the interstitial follows at once; it cannot be closed in
// its first seconds, and one of the thank-you rewards it promises is paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/areas/AreaReadyToPurchaseState.h"
#include "game/level/places/areas/AreaView.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsType.h"
#include "game/services/MaxMediationController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/CustomUIManager.h"
#include "game/ui/UILevelUpPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/MathUtil.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::Services::AdsType;
using Platform::Services::AdFormat;
using Platform::Services::HouseAdNetwork;

class AdPlacementsPlay : public PlayTest::BootFixture {
protected:
    // Touches reach the screen's buttons as they do in the executable.
    void SetUp() override {
        BootFixture::SetUp();
        Platform::UI::InputModule::Install();
    }
    void TearDown() override {
        Platform::UI::InputModule::Uninstall();
        BootFixture::TearDown();
    }
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    void BootWithAds() {
        Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
        Platform::PlayerPrefs::SetInt("HotelProgress1", 30);
        Platform::PlayerPrefs::SetInt("EU_Consent_Key", 1);
        // Past the check-in and cleaning lessons, which hold the second room back.
        for (int step = 0; step <= 1; ++step)
            Platform::PlayerPrefs::SetInt("TutorialState_" + std::to_string(step), 1);
        Platform::PlayerPrefs::SetInt("CurrentTutorialState", 1);
        // Tests find the ads quiet unless they ask for them: these play to the end.
        Platform::Services::IAdNetwork::Instance().SetFault(Platform::Services::AdFault::None);
        Platform::Screen::SetResolution(540, 960, false);
        auto* start = Boot();
        ASSERT_TRUE(RunUntil([&] { return start->CurrentStateName() == "GamePlayState" && Gm(); }));
        RunFrames(120);
        OkMessageBoxes(60);
        gm = Gm();
        network = dynamic_cast<HouseAdNetwork*>(&Platform::Services::IAdNetwork::Instance());
        ASSERT_NE(network, nullptr) << "the game's own house ads";
        ASSERT_TRUE(RunUntil([&] { return network->IsReady(AdFormat::Rewarded); }, 1800));
        // Popups that open by themselves at a first start (attendance, offers) are closed first.
        Dask::UI::UIManager::HideAllPopups();
        RunFrames(60);
    }
    // A press of a button as the screen shows it: shown and taking presses.
    void Press(Platform::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is not shown";
        auto* button = object->GetComponent<Platform::UI::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        ASSERT_TRUE(button->IsInteractable()) << object->name();
        button->onClick.Invoke();
        RunFrames(3);
    }
    // The ad the press started, closed with a touch before its countdown has run out.
    void SkipEarly(AdsType placement) {
        ASSERT_TRUE(network->IsShowing()) << "no ad for " << Game::Services::ToString(placement);
        EXPECT_EQ(network->ShowingPlacement(), Game::Services::ToString(placement));
        RunFrames(120);
        TouchClose();
        RunUntil([&] { return network->IsReady(AdFormat::Rewarded); }, 180);
    }
    // The ad the press started, watched to the end and closed with a touch on its close button.
    void WatchToTheEnd(AdsType placement) {
        ASSERT_TRUE(network->IsShowing()) << "no ad for " << Game::Services::ToString(placement);
        EXPECT_EQ(network->ShowingFormat(), AdFormat::Rewarded);
        EXPECT_EQ(network->ShowingPlacement(), Game::Services::ToString(placement));
        RunFrames(static_cast<int>(HouseAdNetwork::kRewardedSeconds * 60) + 10);
        TouchClose();
        // The next ad loads a second after this one closed.
        RunUntil([&] { return network->IsReady(AdFormat::Rewarded); }, 180);
    }
    // The house ad's close button, shown or not.
    static Platform::GameObject* CloseButton() {
        auto* view = Platform::GameObject::Find("HouseAd");
        auto* close = view ? view->transform()->Find("Close") : nullptr;
        return close ? close->gameObject() : nullptr;
    }
    // A finger on the ad's close button, where it shows on the screen.
    void TouchClose() {
        auto* close = CloseButton();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->activeInHierarchy()) << "closable by now";
        Platform::Vector3 corners[4];
        close->GetComponent<Platform::UI::RectTransform>()->GetWorldCorners(corners);
        const auto at =
            Platform::UI::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
        Platform::Input::FeedFingerDown(1, at);
        RunFrames(3);
        Platform::Input::FeedFingerUp(1, at);
        ASSERT_TRUE(RunUntil([&] { return !network->IsShowing(); }, 10)) << "the close button took the touch";
    }
    void CloseRewards() {
        RunUntil([] { return Dask::UI::UIManager::GetVisiblePopup("Rewards") != nullptr; }, 300);
        Dask::UI::UIManager::HidePopup("Rewards", true);
        RunFrames(30);
    }
    static Platform::GameObject* Child(Platform::GameObject* root, const std::string& path) {
        auto* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    struct Wallet {
        int cash, gems, clover;
    };
    Wallet Now() const { return {gm->Model->MoorvaleCash(), gm->Model->Gem, gm->Model->Clover}; }

    std::shared_ptr<Game::GameManager> gm;
    HouseAdNetwork* network = nullptr;
};

TEST_F(AdPlacementsPlay, TheLevelUpAdPaysTwiceWhatNoThanksPays) {
    BootWithAds();
    const auto claim = [this](const char* button, bool ad) {
        auto param = std::make_shared<Game::UI::UILevelUpPopup::Param>();
        param->level = gm->Model->LoadLvl() + 1;
        EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("LevelUp", param));
        RunFrames(150);  // "no thanks" shows a moment after the rest
        auto* popup = Dask::UI::UIManager::GetVisiblePopup("LevelUp");
        EXPECT_NE(popup, nullptr);
        const Wallet before = Now();
        Press(Child(popup ? popup->gameObject() : nullptr, std::string("Container/Panel/") + button));
        if (ad) WatchToTheEnd(AdsType::Bonus_Reward);
        CloseRewards();
        RunUntil([] { return Dask::UI::UIManager::GetVisiblePopup("LevelUp") == nullptr; }, 300);
        const Wallet after = Now();
        return Wallet{after.cash - before.cash, after.gems - before.gems, after.clover - before.clover};
    };
    const Wallet plain = claim("BtnNoThanks", false);
    ASSERT_GT(plain.cash, 0);
    const Wallet doubled = claim("BtnAds", true);
    EXPECT_EQ(doubled.cash, 2 * plain.cash);
    EXPECT_EQ(doubled.clover, 2 * plain.clover);
    EXPECT_EQ(doubled.gems, 0);
}

// The shop's daily deals, the speed pick-up ridden on a unicorn and a world's idle cash, each pressed
// where the player finds it: an ad closed early pays nothing and leaves the button to press again;
// watched to the end, it pays what the button promised, once.
TEST_F(AdPlacementsPlay, EachRewardedButtonPaysOnlyForAnAdWatchedToTheEnd) {
    BootWithAds();
    // Past world 1's first reset: the daily deals are open.
    gm->Model->SetPrestigeResetTimes(1, 1);
    const auto openShop = [] {
        auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
        param->openShopItem = Game::Shop::ShopItem::Free;
        EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("Shop", param));
    };
    const auto inPopup = [](const char* popup, std::string path) {
        auto* shown = Dask::UI::UIManager::GetVisiblePopup(popup);
        return Child(shown ? shown->gameObject() : nullptr, path);
    };
    // The deals stand in the table's order: clover, gems, cash.
    const auto deal = [&](int row) {
        return [&, row] {
            return inPopup("Shop", "Container/Viewport/Content/Free/Items/Deal" + std::to_string(row));
        };
    };
    const auto cash = [this] { return gm->Model->MoorvaleCash(); };
    const auto gems = [this] { return gm->Model->Gem; };
    const auto clover = [this] { return gm->Model->Clover; };
    const auto buff = [this] { return gm->Player->RemainBuffTime(); };
    struct Case {
        AdsType placement;
        std::function<void()> open;
        std::function<Platform::GameObject*()> button;
        std::function<int()> measure;
        int pays;
        int slack = 0;  // a buff counts down while the ad plays
    };
    const Case cases[] = {
        {AdsType::Free_Cash, openShop, deal(3), cash,
         Orl::OrlUtil::GetCashRwAdsAmount()},  // 1.15 x, whole part
        {AdsType::Free_Gem, openShop, deal(2), gems, 2},
        {AdsType::Free_Clover, openShop, deal(1), clover, 3},
        // The speed pick-up's popup, reached by stepping onto the pick-up on a unicorn.
        {AdsType::Item_Unicorn,
         [this] {
             Game::Level::BonusController* speed = nullptr;
             for (auto* b : gm->Bonuses)
                 if (b && b->ViewType == Game::Level::BonusViewType::BuffSpeed) speed = b;
             ASSERT_NE(speed, nullptr);
             // World 1 offers the ride once the reception has a first upgrade, ten seconds on.
             ASSERT_NE(gm->Reception, nullptr);
             gm->Reception->Model.Lvl = std::max(gm->Reception->Model.Lvl, 1);
             ASSERT_TRUE(RunUntil([&] { return speed->IsBonusShowState(); }, 60 * 15));
             ASSERT_NE(speed->BuyUpdateItem(), nullptr);
             gm->Player->View()->mountType = Orl::Config::MountType::Unicorn;
             gm->Player->View()->transform()->SetPosition(speed->BuyUpdateItem()->GetPosition());
             RunUntil([] { return Dask::UI::UIManager::GetVisiblePopup("AdsRewards") != nullptr; }, 600);
         },
         [&] { return inPopup("AdsRewards", "Container/Panel/ButtonsWithInfo/BtnAdsInfo"); }, buff, 180, 3},
        {AdsType::Idle_Cash,
         [this] {
             gm->Model->SetIdleCash(1, 700);
             auto param = std::make_shared<Game::UI::PrestigeInfoParam>();
             param->HotelScreenIndex = 1;
             EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("PrestigeInfo", param));
         },
         [&] { return inPopup("PrestigeInfo", "Container/Panel/BtnAds"); }, cash, 700},
    };
    // The day's first clover is free, with no ad: taken first, so the next one is the ad's.
    openShop();
    RunFrames(60);
    const int freeClover = clover();
    Press(deal(1)());
    EXPECT_FALSE(network->IsShowing()) << "the first clover of the day needs no ad";
    EXPECT_EQ(clover() - freeClover, 3);
    CloseRewards();
    Dask::UI::UIManager::HideAllPopups();
    RunFrames(60);

    for (const Case& c : cases) {
        SCOPED_TRACE(Game::Services::ToString(c.placement));
        c.open();
        RunFrames(60);
        const int before = c.measure();
        Press(c.button());
        SkipEarly(c.placement);
        EXPECT_NEAR(c.measure(), before, c.slack) << "closed early, nothing is paid";
        RunFrames(30);

        const int again = c.measure();
        Press(c.button());
        WatchToTheEnd(c.placement);
        EXPECT_NEAR(c.measure() - again, c.pays, c.slack);
        // The shop paid out after the tap, when the ad ended: its wallet shows what was paid.
        if (auto* gemsShown = inPopup("Shop", "Container/WalletGem/Text")) {
            EXPECT_EQ(gemsShown->GetComponent<Platform::UI::Text>()->text(),
                      ::Utilities::MathUtil::NiceCash(gm->Model->Gem));
            EXPECT_EQ(
                inPopup("Shop", "Container/WalletCash/Text")->GetComponent<Platform::UI::Text>()->text(),
                ::Utilities::MathUtil::NiceCash(gm->Model->MoorvaleCash()));
        }
        CloseRewards();
        Dask::UI::UIManager::HideAllPopups();
        RunFrames(60);
    }
}

// The next area's ad button takes part of what is still owed for it, only for an ad watched to the
// end; skipped, the area owes what it owed.
TEST_F(AdPlacementsPlay, TheAreasAdButtonTakesPartOfWhatIsOwedOnlyForAWatchedAd) {
    BootWithAds();
    // The hotel reaches the level the next area waits for: it goes on sale.
    const int level = gm->Model->LoadLvl() + 3;
    gm->Model->SaveLvl(level);
    gm->FireLevelChanged(level);
    Dask::UI::UIManager::HideAllPopups();
    RunFrames(60);
    Game::Level::AreaController* area = nullptr;
    Platform::GameObject* button = nullptr;
    for (auto* a : gm->Areas) {
        auto* view = a ? a->View() : nullptr;
        if (!view || !dynamic_cast<Game::Level::AreaReadyToPurchaseState*>(a->CurrentState())) continue;
        auto* text = view->GetAllTxtAds();
        auto* parent = text ? text->transform()->parent() : nullptr;
        if (parent && parent->gameObject()->activeInHierarchy()) {
            area = a;
            button = parent->gameObject();
            break;
        }
    }
    ASSERT_NE(area, nullptr) << "an area on sale shows its ad button";
    const int owed = area->Model.PricePurchase;
    ASSERT_GT(owed, 0);
    Press(button);
    SkipEarly(AdsType::Fill_Req);
    EXPECT_EQ(area->Model.PricePurchase, owed) << "closed early, nothing is taken off";
    RunFrames(30);
    Press(button);
    WatchToTheEnd(AdsType::Fill_Req);
    EXPECT_LT(area->Model.PricePurchase, owed);
    EXPECT_GE(area->Model.PricePurchase, 0);
}

// The game quits while the idle cash's reward popup is still up: the collection's last step ends
// with the quit and puts the coin pictures back to the world in play, without a crash.
TEST_F(AdPlacementsPlay, QuittingWhileTheIdleCashRewardShowsEndsCleanly) {
    BootWithAds();
    gm->Model->SetIdleCash(1, 700);
    auto param = std::make_shared<Game::UI::PrestigeInfoParam>();
    param->HotelScreenIndex = 1;
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("PrestigeInfo", param));
    RunFrames(60);
    auto* card = Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo");
    Press(Child(card ? card->gameObject() : nullptr, "Container/Panel/BtnAds"));
    WatchToTheEnd(AdsType::Idle_Cash);
    ASSERT_TRUE(RunUntil([] { return Dask::UI::UIManager::GetVisiblePopup("Rewards") != nullptr; }, 300));
    auto* ui = Game::UI::CustomUIManager::Registered();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ForceCoinSpriteForWorld, 1) << "the card's world's coins while its reward shows";
    // As the session's stop does: the quit reaches the behaviours (here the one the step touches,
    // so the rest of the game still tears down as usual), then the waits left end.
    ui->OnApplicationQuit();
    ASSERT_EQ(Game::UI::CustomUIManager::Instance(), nullptr) << "quitting";
    Platform::Async::TaskScheduler::CancelAll();
    EXPECT_EQ(ui->ForceCoinSpriteForWorld, 0);
}

TEST_F(AdPlacementsPlay, BuyingARoomAtTheBreakTimePlaysTheInterstitialAndItsThankYou) {
    BootWithAds();
    ASSERT_TRUE(RunUntil([&] { return network->IsReady(AdFormat::Interstitial); }, 600));
    auto* ads = Game::Services::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);

    // The level's one-second tick brings the break time.
    const int interval = Orl::OrlUtil::GetTimeShowInterAds();
    ads->interTimer = static_cast<float>(interval - 2);
    ASSERT_TRUE(RunUntil([&] { return ads->interTimer >= static_cast<float>(interval); }, 300));
    EXPECT_FALSE(network->IsShowing()) << "nothing shows before a natural pause";

    Game::Level::RoomController* room = nullptr;
    for (auto* r : gm->Rooms)
        if (r->Model.ID == "Hotel1Room1") room = r;
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->Model.IsPurchased);
    ASSERT_NE(room->ItemBuyUpdate(), nullptr);
    const Platform::Vector3 spot = room->ItemBuyUpdate()->GetPosition();
    const int cash = gm->Model->MoorvaleCash();
    // The player steps onto the buy spot and stands there: the room is paid in steps and bought.
    auto* view = gm->Player->View();
    ASSERT_NE(view, nullptr);
    view->transform()->SetPosition(spot);
    RunUntil([&] { return network->IsShowing(); }, 900);
    ASSERT_TRUE(network->IsShowing()) << "no interstitial after standing on the spot";
    EXPECT_TRUE(room->Model.IsPurchased) << "the ad follows the purchase";
    EXPECT_LT(gm->Model->MoorvaleCash(), cash);
    EXPECT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
    EXPECT_EQ(network->ShowingPlacement(), "Break_Time");
    EXPECT_EQ(ads->interTimer, 0) << "the next break time starts counting";

    // No close button in the first seconds; then a touch on it ends the ad.
    EXPECT_FALSE(CloseButton()->activeInHierarchy());
    RunFrames(static_cast<int>(HouseAdNetwork::kInterstitialSkipAfter * 60) + 10);
    const int cloverBefore = gm->Model->Clover, gems = gm->Model->Gem;
    const int cashBefore = gm->Model->MoorvaleCash();
    const int buff = gm->Player->RemainBuffTime();
    TouchClose();

    // The thank-you: one of the promised rewards, paid as the ad closes (the Rewards popup then
    // shows it once the camera is back on the player).
    RunFrames(30);
    auto* controller = Game::Services::MaxMediationController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->InterstitialWatchCount(), 1);
    const int level = std::clamp(gm->Model->LoadLvl(), 1, 8);
    const bool coin = gm->Model->MoorvaleCash() - cashBefore == 200 * level;
    const bool clover = gm->Model->Clover - cloverBefore == 1;
    const bool ride = std::abs(gm->Player->RemainBuffTime() - buff - 30) <= 2;
    EXPECT_EQ(coin + clover + ride, 1)
        << "one reward of the list: cash " << gm->Model->MoorvaleCash() - cashBefore << ", clover "
        << gm->Model->Clover - cloverBefore << ", buff " << gm->Player->RemainBuffTime() - buff;
    EXPECT_EQ(gm->Model->Gem, gems) << "no gems in the list";
}

}  // namespace
