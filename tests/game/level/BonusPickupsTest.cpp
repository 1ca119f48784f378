// The bonus pick-ups from the player's side: when each kind shows, what stepping on it opens, what
// a taken or declined bonus does, how long a taken one stays away, and where a shown one jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "game/core/level/LevelServices.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/bonus/BonusStates.h"
#include "game/level/places/bonus/BonusView.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/ShopIAPController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;
using Brisko::Analytics::RemoteConfigKey;

namespace {

// A player whose buff times are plain fields with nothing counting them down: a buff lasts until a
// test writes 0, so tests set `speed` by hand instead of waiting out 600 simulated seconds.
struct StandIn : IPlayerBuffs {
    Platform::Vector3 at{};
    int speed = 0, carry = 0;
    Platform::Vector3 GetPlayerPosition() const override { return at; }
    int GetRemainBuffTime() const override { return speed; }
    void SetRemainBuffTime(int seconds) override { speed = seconds; }
    int GetRemainBuffCarryTime() const override { return carry; }
    void GetBuffedSpeedUnicornOnly() override {}
};

// Seams are faked in SetUp, before Make builds a controller against them. Make does not clear up
// after an earlier Make, so a test that goes through several kinds must call Drop between them, or
// the old object is no longer reachable through `root`.
class BonusPickupsTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // No popup opens. The fake counts the request and keeps the callback, so the popup counts
        // as open until the test calls `close(taken, gems)` and thereby picks the outcome.
        BonusController::Popup.Set(
            SeamFakes::AdsRewardPopup([this](BonusViewType type, BonusController::PopupClosed closed) {
                ++popups;
                popupType = type;
                close = std::move(closed);
                return true;
            }));
        // Only `refill_ads` is under the test's control, and it is read at each call, so changing
        // `refillAds` halfway through a test takes effect. Other keys get the fallback the caller
        // passed.
        BonusRules::RemoteSettings.Set(SeamFakes::RemoteSettings([this](RemoteConfigKey key, int fallback) {
            return key == RemoteConfigKey::refill_ads ? refillAds : fallback;
        }));
        gm->Player.SetBuffs(&player);
    }
    // The pick-up goes first, while the level and the fakes it was built with still exist. The
    // fakes capture this fixture, so they are taken out before it is destroyed.
    void TearDown() override {
        Drop();
        Dask::Core::Seams::ResetAll();
        LevelFixture::TearDown();
    }
    // The ASSERTs leave only this helper, not the calling test, which carries on after a failed
    // load.
    void Make(BonusViewType type, const char* templ = "Prefab/Moorvale1/Bonus0") {
        auto t = Platform::Template::Load(templ);
        ASSERT_TRUE(t);
        root = Platform::Object::Instantiate(*t, nullptr);
        view = root->GetComponentInChildren<BonusView>(true);
        ASSERT_TRUE(view);
        // The kind must be written before the controller is built: the constructor already picks
        // the first state from it, which is why tests can read Shown() straight after Make. It
        // also lets one template serve several kinds.
        view->bonusViewType = type;
        bonus = std::make_unique<BonusController>(view, *context);
        gm->Bonuses = {bonus.get()};
    }
    // The controller is disposed before the object that holds its view is destroyed. Both steps
    // check for null and leave null behind, so the Drop in TearDown does nothing after a test's
    // own.
    void Drop() {
        if (bonus) bonus->Dispose();
        bonus.reset();
        if (root) Platform::Object::DestroyImmediate(root);
        root = nullptr;
    }
    // Saved before it is announced, so a listener that reads the model during the event finds the
    // new value.
    void SetProgress(int p) {
        gm->Model->SaveProgress(p);
        gm->FireProgressChanged(p);
    }
    // Runs n frames of one second, not one frame of n seconds, so a wait can be checked on either
    // side of its last second: 29 and then 1 for a wait of 30.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) Frame(1.0);
    }
    // Tells the state only. A refill switched off remotely is in its show state while
    // SpotVisible() and Registered() are both false, so the three are checked separately.
    bool Shown() const { return bonus->IsBonusShowState(); }
    bool SpotVisible() const { return view->ItemBuyUpdateView()->gameObject()->activeSelf(); }
    bool Registered() const {
        for (auto* i : gm->Items())
            if (i == bonus->BuyUpdateItem()) return true;
        return false;
    }
    // Fires the item directly instead of going through the level's search, so it reaches an
    // unregistered spot too. That is how tests prove that a second step, or a step on a kind
    // without states, does nothing.
    void Step() { bonus->BuyUpdateItem()->FirePlayerOnItem(1.0f); }

    StandIn player;
    int popups = 0;
    int refillAds = 1;
    BonusViewType popupType = BonusViewType::None;
    // Holds the callback of the latest popup only; the next popup replaces it. It is set by a Step
    // that opens one, so call it only after that.
    BonusController::PopupClosed close;
    Platform::GameObject* root = nullptr;
    BonusView* view = nullptr;
    std::unique_ptr<BonusController> bonus;
};

TEST_F(BonusPickupsTest, FreeCashInWorldOneWaitsForProgressThenStaysAwayThirtySecondsAfterATakenBonus) {
    // One short of the 12 that opens free cash in this world.
    SetProgress(11);
    Make(BonusViewType::BonusCash);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(SpotVisible());
    EXPECT_FALSE(Registered());

    SetProgress(12);  // no wait once the progress is there
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(SpotVisible());
    EXPECT_TRUE(Registered());

    Step();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popupType, BonusViewType::BonusCash);
    EXPECT_FALSE(Registered()) << "the spot is out of the search while its popup is open";
    Step();
    EXPECT_EQ(popups, 1) << "standing on the spot opens one popup";
    close(true, false);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(SpotVisible());

    Seconds(29);
    EXPECT_FALSE(Shown());
    Seconds(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Registered());
}

TEST_F(BonusPickupsTest, FreeCashOutsideWorldOneShowsAtOnceButComesBackOnlyWithProgress) {
    gm->Model->Hotel = 2;
    SetProgress(5);
    Make(BonusViewType::BonusCash, "Prefab/Moorvale2/Bonus0");
    EXPECT_TRUE(Shown());
    Step();
    close(true, true);
    EXPECT_FALSE(Shown());
    // Longer than the thirty seconds a taken bonus stays away, so progress 5 is all that can still
    // hold it back. With the time used up, progress 12 then opens it without another frame.
    Seconds(40);
    EXPECT_FALSE(Shown()) << "the hide side waits for progress 12 in every world";
    SetProgress(12);
    EXPECT_TRUE(Shown());
}

TEST_F(BonusPickupsTest, ADeclinedBonusStaysShownAndItsSpotIsRegisteredAgain) {
    SetProgress(20);
    Make(BonusViewType::BonusCash);
    Step();
    EXPECT_FALSE(Registered());
    // Declining leaves the show state in place, so the spot that Step took out of the search has
    // to be put back here; otherwise the player could not find a pick-up that is still on show.
    close(false, false);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Registered());
    Step();
    EXPECT_EQ(popups, 2) << "a declined pick-up can be taken again";
}

TEST_F(BonusPickupsTest, APopupClosingAfterThePickUpWasHiddenElsewhereChangesNothing) {
    SetProgress(40);
    Make(BonusViewType::BuffSpeedStaff);
    ASSERT_TRUE(Shown());
    Step();
    // Another grant hides the pick-up while its popup is still open.
    bonus->SwitchToState(std::make_unique<BuffSpeedStaffHideState>());
    // Work the switch posted to the main thread runs here, so the checks below see the settled
    // state.
    Platform::MainThread::Drain();
    ASSERT_FALSE(Shown());
    // A decline is the answer that normally registers the spot again, so it is the one that would
    // show a stale callback still acting.
    close(false, false);
    EXPECT_FALSE(Registered()) << "the closed popup of a disposed show state leaves the spot alone";
}

TEST_F(BonusPickupsTest, SpeedBuffAddsSixHundredSecondsForGemsAndOneEightyForAnAdAndReturnsWhenItRunsOut) {
    struct Case {
        bool gems;
        int seconds;
    };
    for (const Case c : {Case{true, 600}, Case{false, 180}}) {
        SCOPED_TRACE(c.gems ? "gems" : "ad");
        // World two has no wait for the reception, so the pick-up shows as soon as it is made.
        gm->Model->Hotel = 2;
        player.speed = 0;
        Make(BonusViewType::BuffSpeed);
        ASSERT_TRUE(Shown());
        Step();
        close(true, c.gems);
        EXPECT_EQ(player.speed, c.seconds);
        EXPECT_FALSE(Shown());
        Seconds(3);
        EXPECT_FALSE(Shown()) << "hidden while the buff runs";
        player.speed = 0;
        Seconds(1);
        EXPECT_TRUE(Shown()) << "back the first second the buff has run out";
        Drop();
    }
}

TEST_F(BonusPickupsTest, SpeedBuffInWorldOneWaitsForTheReceptionThenTenSeconds) {
    ReceptionController reception;
    gm->Reception = &reception;
    Make(BonusViewType::BuffSpeed);
    EXPECT_FALSE(Shown());
    // Seconds without a reception do not count: after these 20 it still takes the full ten once
    // the level is 1.
    Seconds(20);
    EXPECT_FALSE(Shown());
    reception.Model.Lvl = 1;
    Seconds(9);
    EXPECT_FALSE(Shown());
    player.speed = 30;  // a buff from elsewhere holds it back
    Seconds(5);
    EXPECT_FALSE(Shown());
    player.speed = 0;
    // One second is enough: with the 9 before the buff it makes ten, even if the five buffed
    // seconds counted for nothing.
    Seconds(1);
    EXPECT_TRUE(Shown());
    // The reception is a local of this test and TearDown runs after it is gone, so the level must
    // let go of it here.
    gm->Reception = nullptr;
}

TEST_F(BonusPickupsTest, ARunningSpeedBuffKeepsTheSpeedPickUpHiddenFromTheStart) {
    gm->Model->Hotel = 2;
    player.speed = 50;
    Make(BonusViewType::BuffSpeed);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Registered());
}

TEST_F(BonusPickupsTest, APremiumPackOwnerRidesForGoodWithoutAPopupAndMayDrawThePremiumMount) {
    auto* shopHolder = Platform::GameObject::Create("Shop");
    auto* shop = shopHolder->AddComponent<Game::Shop::ShopIAPController>();
    auto* eventHolder = Platform::GameObject::Create("LiveOps");
    auto* liveOps = eventHolder->AddComponent<Game::LiveOps::LiveOpsManager>();
    Game::LiveOps::LiveOpsAssetSet assets;
    assets.LiveOpsItemSprite1 = "Prefab/CashNote";
    // An event has to be running, because chemicals are not counted without one.
    liveOps->UpdateLiveOps(true, assets);
    std::vector<Game::DailyQuestType> quests;
    Game::LevelServices::DailyQuests.Set(
        SeamFakes::Quests([&](Game::DailyQuestType q) { quests.push_back(q); }));
    gm->Model->Hotel = 2;

    Make(BonusViewType::BuffSpeed);
    auto mounts = bonus->GetListUnlockedMount();
    EXPECT_EQ(std::count(mounts.begin(), mounts.end(), 10000), 0) << "not an owner yet";
    ASSERT_TRUE(Shown());
    Step();
    EXPECT_EQ(popups, 1) << "without the pack the popup offers the buff";
    // Declined rather than taken, so the same pick-up is still on show when the pack is bought.
    close(false, false);

    shop->SetPurchasedPremiumPack(true);
    mounts = bonus->GetListUnlockedMount();
    EXPECT_EQ(std::count(mounts.begin(), mounts.end(), 10000), 1);
    const int chemicals = liveOps->Chemicals();
    Step();
    EXPECT_EQ(popups, 1) << "the owner is not asked";
    // The largest int stands for a ride without end, so the hide state never sees the buff run
    // out.
    EXPECT_EQ(player.speed, INT_MAX);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Registered());
    EXPECT_EQ(quests, std::vector<Game::DailyQuestType>{Game::DailyQuestType::QTransport});
    EXPECT_EQ(liveOps->Chemicals(), chemicals + 10);
    Seconds(120);
    EXPECT_FALSE(Shown()) << "a buff that never runs out keeps the pick-up away";

    // The fake writes into the local `quests`, so it is removed before that vector goes. The
    // pick-up is then dropped ahead of the manager and the shop.
    Game::LevelServices::DailyQuests.Reset();
    Drop();
    Platform::Object::DestroyImmediate(eventHolder);
    Platform::Object::DestroyImmediate(shopHolder);
}

TEST_F(BonusPickupsTest, CarryAndStaffBuffsOpenAfterProgressThirtyTwoInWorldOne) {
    for (auto type : {BonusViewType::BuffCarry, BonusViewType::BuffSpeedStaff}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Also brings progress back down from the 33 the first kind left, so the second kind
        // starts below its threshold too. 32 is not enough, 33 is.
        SetProgress(32);
        Make(type);
        EXPECT_FALSE(Shown());
        SetProgress(33);
        EXPECT_TRUE(Shown());
        Drop();
    }
}

TEST_F(BonusPickupsTest, StaffBuffAddsItsSecondsToTheSupplyRoomAndShowsWhenTheyRunOut) {
    UtilityController utility;
    gm->Utility = &utility;
    SetProgress(40);
    Make(BonusViewType::BuffSpeedStaff);
    Step();
    EXPECT_EQ(popupType, BonusViewType::BuffSpeedStaff);
    close(true, false);
    EXPECT_EQ(utility.RemainBuffSpeedStaffTime, 180);
    Seconds(2);
    EXPECT_FALSE(Shown());
    utility.RemainBuffSpeedStaffTime = 0;
    Seconds(1);
    EXPECT_TRUE(Shown());
    gm->Utility = nullptr;
}

TEST_F(BonusPickupsTest, ToiletRefillShowsFiveSecondsAfterItsToiletIsBoughtAndFifteenAfterARefill) {
    Make(BonusViewType::RefillToilet, "Prefab/Moorvale1/Bonus2");
    EXPECT_FALSE(Shown());
    Seconds(10);
    SetProgress(3);
    EXPECT_FALSE(Shown()) << "progress alone does not open it";
    // Saved before the next progress event, so whoever handles that event finds the toilet bought.
    // The ten seconds waited earlier do not count: it takes 4 + 1 more from here.
    gm->Model->SavePlaceIsPurchased("Hotel1WC1");
    SetProgress(4);
    Seconds(4);
    EXPECT_FALSE(Shown());
    Seconds(1);
    EXPECT_TRUE(Shown());
    Step();
    close(true, false);
    Seconds(14);
    EXPECT_FALSE(Shown());
    Seconds(1);
    EXPECT_TRUE(Shown());
}

TEST_F(BonusPickupsTest, ARefillThatTheRemoteSettingTurnsOffStaysInItsShowStateButCannotBeUsed) {
    // Bought before the pick-up is made, so it starts in its show state without the five-second
    // wait.
    gm->Model->SavePlaceIsPurchased("Hotel1WC1");
    refillAds = 2;
    Make(BonusViewType::RefillToilet, "Prefab/Moorvale1/Bonus2");
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(SpotVisible());
    EXPECT_FALSE(Registered());
    // The setting is read again while the pick-up is on show, so the spot returns within a second
    // with no change of state.
    refillAds = 1;
    Seconds(1);
    EXPECT_TRUE(SpotVisible());
    EXPECT_TRUE(Registered());
}

TEST_F(BonusPickupsTest, PoisonWaitsForALiveEventThenThirtySecondsPastProgressSixtyTwo) {
    bool eventOn = false;
    BonusRules::LiveEvent.Set(SeamFakes::LiveEvent([&] { return eventOn; }));
    SetProgress(70);
    Make(BonusViewType::BonusLiveOpsItem1);
    EXPECT_FALSE(Shown());
    eventOn = true;
    Seconds(5);  // the event is seen within 5 s; the count up starts then
    EXPECT_FALSE(Shown());
    // Together with the next second this pins the count: hidden at 5 + 29 = 34 seconds after the
    // event began, shown at 5 + 30 = 35.
    Seconds(29);
    EXPECT_FALSE(Shown());
    Seconds(1);
    EXPECT_TRUE(Shown());
}

// The live-event manager's side of it: the poison pick-up follows the manager's word, wears the event's
// own model once the event loads, and chemicals count only while an event runs.
TEST_F(BonusPickupsTest, PoisonWearsTheEventsModelAndChemicalsCountOnlyWhileAnEventRuns) {
    auto* holder = Platform::GameObject::Create("LiveOps");
    auto* liveOps = holder->AddComponent<Game::LiveOps::LiveOpsManager>();
    ASSERT_EQ(Game::LiveOps::LiveOpsManager::Instance(), liveOps);
    liveOps->OnEventAddChemicals(5);
    EXPECT_EQ(liveOps->Chemicals(), 0) << "no event: nothing is counted";

    SetProgress(70);
    Make(BonusViewType::BonusLiveOpsItem1);
    EXPECT_FALSE(Shown());
    auto* container = view->MainModelContainer()->transform();
    // There must be an old model to begin with, or the single child found later would not prove a
    // replacement.
    ASSERT_GT(container->childCount(), 0);
    Game::LiveOps::LiveOpsAssetSet withModel;
    withModel.LiveOpsAdsRewardModel = "Prefab/CashNote";
    liveOps->UpdateLiveOps(true, withModel);
    Platform::Application::Step();
    ASSERT_EQ(container->childCount(), 1) << "the old model goes, the event's comes";
    // `rfind` with position 0 is a prefix test, so a suffix added to the copy's name does not
    // matter.
    EXPECT_EQ(container->GetChild(0)->gameObject()->name().rfind("CashNote", 0), 0u);
    EXPECT_EQ(container->GetChild(0)->localPosition().x, 0);
    liveOps->OnEventAddChemicals(5);
    // A negative amount is ignored, not subtracted: the count stays 5, not 2.
    liveOps->OnEventAddChemicals(-3);
    EXPECT_EQ(liveOps->Chemicals(), 5);
    Seconds(35);
    EXPECT_TRUE(Shown()) << "the manager's event opened the pick-up";

    liveOps->UpdateLiveOps(false);
    Platform::Application::Step();
    EXPECT_EQ(container->childCount(), 1) << "an event ending swaps nothing";
    // Dropped while the manager lives on, so the next update would reach a destroyed view if the
    // subscription had outlasted the controller.
    Drop();
    liveOps->UpdateLiveOps(true, withModel);  // a disposed pick-up no longer listens
    Platform::Object::DestroyImmediate(holder);
}

TEST_F(BonusPickupsTest, KindsWithoutStatesNeverReact) {
    for (auto type : {BonusViewType::VIPCustomer, BonusViewType::CollectAllCoins,
                      BonusViewType::WakeAllClient, BonusViewType::WakeAllStaff, BonusViewType::None}) {
        Make(type);
        EXPECT_EQ(bonus->CurrentState(), nullptr);
        EXPECT_FALSE(Registered());
        Step();
        EXPECT_EQ(popups, 0);
        Drop();
    }
}

TEST_F(BonusPickupsTest, ShownPickUpJumpsToTheNearestAllowedSpawnPointEveryFiveSeconds) {
    AreaController area1, area2;
    area1.Number = 1;
    area1.Model.IsPurchased = true;
    area2.Number = 2;
    gm->Areas = {&area1, &area2};
    SetProgress(20);
    Make(BonusViewType::BonusCash);
    // Points of the cash template: Spawn_1 (-0.8, 0.8) where it starts, Spawn_1 (-0.8, 7.5), Spawn_2 (-0.8,
    // 14).
    Platform::Transform* self = view->transform();
    // From z 16 the points at 14, 7.5 and 0.8 are 2, 8.5 and 15.2 away. The nearest is Spawn_2,
    // and area 2 is not bought, so the jump goes to 7.5.
    player.at = {-0.8f, 0, 16};
    Seconds(4);
    EXPECT_NEAR(self->position().z, 0.8f, 1e-4) << "at most one jump every 5 s";
    Seconds(1);
    EXPECT_NEAR(self->position().z, 7.5f, 1e-4) << "area 2's point is not used before area 2 is bought";
    player.at = {-0.8f, 0, 0};
    Seconds(5);
    EXPECT_NEAR(self->position().z, 0.8f, 1e-4);
    // Time for two more jumps, which would show a pick-up that hops between points instead of
    // settling.
    Seconds(10);
    EXPECT_NEAR(self->position().z, 0.8f, 1e-4) << "a still player: it stays on the nearest point";
    area2.Model.IsPurchased = true;
    player.at = {-0.8f, 0, 16};
    // From 0.8 both 7.5 and 14 are nearer to the player, so a pass that stopped at the first
    // improvement would end on 7.5.
    Seconds(5);
    EXPECT_NEAR(self->position().z, 14.0f, 1e-4) << "one pass ends on the nearest point";
    // The areas are locals, so the level's list is emptied before they go.
    gm->Areas.clear();
}

TEST_F(BonusPickupsTest, TeaRefillDoesNotJumpToAPointCloserThanHalfAUnit) {
    gm->Model->SavePlaceIsPurchased("Hotel1TeaRoom1");
    for (auto type : {BonusViewType::RefillTea, BonusViewType::RefillToilet}) {
        SCOPED_TRACE(static_cast<int>(type));
        if (type == BonusViewType::RefillToilet) gm->Model->SavePlaceIsPurchased("Hotel1WC1");
        Make(type, "Prefab/Moorvale1/Bonus2");
        auto* point = bonus->lstSpawnPos.front().Get();
        // The point lies 0.3 from the pick-up, under the half unit. With the player 1 beyond it,
        // it is nearer than the pick-up's own place (1 against 1.3), so distance to the player
        // favours a jump for both kinds.
        point->SetPosition(view->transform()->position() + Platform::Vector3{0.3f, 0, 0});
        // The number in the name ties a point to an area, and this test sets up no areas, so the
        // point gets 0.
        point->gameObject()->SetName("Spawn_0");
        player.at = point->position() + Platform::Vector3{1, 0, 0};
        Seconds(5);
        // Measured to the point, not from the start: about 0.3 means the tea refill stayed put,
        // about 0 means the toilet refill jumped.
        const float moved = Platform::Vector3::Distance(view->transform()->position(), point->position());
        if (type == BonusViewType::RefillTea)
            EXPECT_GT(moved, 0.2f);
        else
            EXPECT_LT(moved, 1e-4f);
        Drop();
    }
}

TEST_F(BonusPickupsTest, SpawnPointNumbersComeFromTheSecondPartOfTheirName) {
    struct Case {
        const char* name;
        int number;
    };
    // The name is split at underscores and the second part read: "Pos_12_b" gives 12. A part that
    // is missing, empty or not a number gives 0.
    for (const Case c : {Case{"Spawn_3", 3}, Case{"Pos_12_b", 12}, Case{"Spawn_x", 0}, Case{"Spawn", 0},
                         Case{"Spawn_", 0}}) {
        EXPECT_EQ(BonusRules::SpawnPointNumber(c.name), c.number) << c.name;
    }
}

TEST_F(BonusPickupsTest, StaffBuffSecondsGrantedElsewhereHideTheStaffPickUp) {
    gm->Model->Hotel = 2;
    Make(BonusViewType::BuffSpeedStaff);
    ASSERT_TRUE(Shown());
    // Staff buff seconds granted elsewhere hide the staff pick-up.
    const Orl::OrlItem grant(Orl::OrlItemType::BuffSpeedStaff, 60);
    // No step, popup or frame comes between this grant and the checks, so the pick-up must already
    // be hidden when the call returns.
    gm->AddAResource(&grant, Orl::ResourceSource::ShopCash, Orl::ResourceCategory::Reward,
                     Orl::Booster::None);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Registered());
}

}  // namespace
