// The decor choice after a paid room upgrade, through the shipped view template: the level line and
// the options' fee multipliers, one choice per showing, the third look for an ad or gems, an ad that
// ends without its reward (or cannot show) giving the choice back, and a choice still pending at a
// quit coming back after the restart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/RoomUpgradeHudMediator.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUpgradeItem.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/level/places/rooms/UIRoomUpgradeView.h"
#include "game/services/AdsManager.h"
#include "game/services/NativeAdSlotsManager.h"
#include "game/shop/UIShopPopup.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/level/SavedStoreAdsFixture.h"
#include "tests/kit/ui/UITestSupport.h"

using namespace Game::Level;
using Game::Services::AdsType;

namespace {

// In each level row the fourth number is the normal entrance fee and the fifth the fee with the
// third look: 10 and 30, 20 and 60, 30 and 90. The bonus labels divide the next level's fee by the
// current normal one, so going from level 0 to 1 gives 20 / 10 = x2 for a free look and 60 / 10 =
// x6 for the third.
Game::Config::RoomConfig Room1() {
    Game::Config::RoomConfig c;
    c.Number = 1;
    c.Area = 1;
    c.PricePurchase = 0;
    c.PurchaseProgressReward = 1;
    c.UpdateProgressReward = 2;
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 0, 1.7f, 20, 60, 10}, {600, 0, 1.4f, 30, 90, 15}};
    return c;
}

// Start builds a level on the saved store and Stop takes it down, while the view manager and the
// store stay. A test can therefore restart the level in the middle, either to reset between cases
// or to act out a quit.
class RoomDecorTest : public LevelTest::SavedStoreAdsFixture {
protected:
    // Starting without gems makes the ad the way to pay for the third look, unless a test hands
    // out gems itself.
    RoomDecorTest() : SavedStoreAdsFixture("{\"Cash\":1000,\"Gem\":0,\"Hotel\":1}") {}
    void SetUp() override {
        SavedStoreAdsFixture::SetUp();
        // Created once, outside Start, so the upgrade view outlives a Stop and can be examined
        // after the level is gone.
        views = Platform::GameObject::Create("Views")->AddComponent<Game::UI::UIGameViewManager>();
        Start();
    }
    void TearDown() override {
        // The room controller may hold a view on roomObject, so the level is stopped before that
        // object is destroyed.
        Stop();
        if (roomObject) Platform::Object::DestroyImmediate(roomObject);
        if (nativeAds) Platform::Object::DestroyImmediate(nativeAds->gameObject());
        SavedStoreAdsFixture::TearDown();
    }
    // A level on the saved store: the registry, the clock and the room (its upgrade needs no progress).
    void Start(RoomView* roomView = nullptr) {
        gm = std::make_unique<Game::GameManager>(config);
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        // The context must hold the manager, timer and config before the room is built, because
        // the room receives it in its constructor.
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        context->InstallByType<Injection::Context>(context.get());
        area.Number = 1;
        area.Model.IsPurchased = true;
        gm->Areas = {&area};
        // The area list was replaced directly, so whatever the manager cached from an earlier list
        // is dropped before the room is created.
        gm->InvalidateCaches();
        room = std::make_unique<RoomController>(roomView, Room1(), 1, *context);
        gm->Rooms = {room.get()};
        room->Initialize();
        // Each start records into a fresh list. The handler keeps its own shared pointer to it, so
        // replacing the member later cannot leave the handler with a dead list. Subscribing after
        // Initialize means only what is booked from here on is recorded.
        progress = std::make_shared<std::vector<std::string>>();
        auto log = progress;
        onProgress = Platform::Delegate<void(Platform::Vector3, int, Game::ProgressActionType, std::string)>(
            [log](Platform::Vector3, int, Game::ProgressActionType, std::string e) { log->push_back(e); });
        gm->ADD_GAME_PROGRESS() += onProgress;
    }
    void Stop() {
        // The room is disposed while the manager and context it uses still exist. The manager's
        // lists hold plain pointers, so they are emptied too, and the seams are reset before gm
        // goes because the level seam reads it.
        if (room) room->Dispose();
        room.reset();
        gm->Rooms.clear();
        gm->Areas.clear();
        context.reset();
        Dask::Core::Seams::ResetAll();
        gm.reset();
        Platform::MainThread::Drain();
    }
    // The level again, over world 1's shipped room and its bath and bed.
    void StartWithRoomView() {
        // SetUp has already started a level without a room view, and that one has to go first. The
        // new room object is instantiated before Start because the controller takes its view at
        // construction.
        Stop();
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Room1");
        ASSERT_TRUE(tmpl);
        roomObject = Platform::Object::Instantiate(*tmpl, nullptr);
        Frames(1);  // the views start
        Start(roomObject->GetComponent<RoomView>());
    }
    // The mesh each look list of the room's items shows (-1: none).
    static int ShownMesh(ConstructionItemView* look) {
        // Gives the index of the first active mesh; empty entries in the list are skipped but
        // still count towards the index.
        auto& meshes = look->MeshesLvs();
        for (size_t i = 0; i < meshes.size(); ++i)
            if (meshes[i] && meshes[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Frames of the level clock and the engine together.
    void Run(double seconds) {
        // Moves in steps of 0.01 seconds, with one engine frame per step. The clock is advanced
        // before the timer updates, since the timer reads now through its callback; it is not
        // rewound when the level restarts.
        for (double t = 0; t < seconds; t += 0.01) {
            now += 0.01;
            timer.Update();
            timer.LateUpdate();
            Frames(1);
        }
    }
    // Pays the whole upgrade on the spot and waits for the decor view.
    UIRoomUpgradeView* PayUpgrade() {
        // The bound turns an upgrade that never gets paid into a failed expectation below instead
        // of an endless loop.
        for (int i = 0; i < 400 && !room->IsUpgradePending(); ++i)
            room->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
        EXPECT_TRUE(room->IsUpgradePending());
        // Payment only marks the upgrade as pending; the view opens later, so the level clock has
        // to run before it is fetched. The result can be null, which callers assert against.
        Run(1.2);
        return View();
    }
    // Finding the view does not mean it is on screen: it can still be fetched after a Stop, so
    // tests ask ViewShown whether the choice is open.
    UIRoomUpgradeView* View() const { return views->GetViewByName<UIRoomUpgradeView>("RoomUpgrade"); }
    bool ViewShown() const { return views->IsViewVisible(Game::UI::UIViewName::RoomUpgrade); }
    // Indices 0 and 1 are the free looks; a higher index means the third look, which has one item
    // for gems and one for ads. The gem item is taken if its object is active, otherwise the ad
    // item, so the view must already be set up.
    RoomUpgradeItem* Option(int i) {
        auto* view = View();
        if (i < 2) return view->Items()[static_cast<size_t>(i)].Get();
        return view->GemItem()->gameObject()->activeSelf() ? view->GemItem() : view->AdsItem();
    }
    void Choose(RoomUpgradeItem* item) { item->OnChooseClick(); }
    int SavedLook() const { return gm->Model->LoadPlaceVisualIndex(room->ID()); }

    double now = 0;
    Game::Core::Timer timer{[this] { return now; }};
    Game::Config::GameConfig config;
    // Members are destroyed in reverse order, so room goes before context and context before gm,
    // the same order that Stop follows.
    std::unique_ptr<Game::GameManager> gm;
    std::unique_ptr<Injection::Context> context;
    AreaController area;
    std::unique_ptr<RoomController> room;
    Platform::GameObject* roomObject = nullptr;
    // Stays null except in the native ad test, which is why TearDown checks it.
    Game::Services::NativeAdSlotsManager* nativeAds = nullptr;
    Game::UI::UIGameViewManager* views = nullptr;
    std::shared_ptr<std::vector<std::string>> progress;
    Platform::Delegate<void(Platform::Vector3, int, Game::ProgressActionType, std::string)> onProgress;
};

TEST_F(RoomDecorTest, APaidUpgradeOpensTheChoiceOfTheNextLevelsLooks) {
    auto* view = PayUpgrade();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ViewShown());
    auto* level = view->transform()->Find("Panel/Level")->gameObject()->GetComponent<Platform::UI::Text>();
    // The level line is the translated "Level" and the number of the level being bought.
    EXPECT_TRUE(level->text().ends_with(" 2"))
        << level->text() << ": level 0 is shown as 1, the choice is for 2";
    Run(0.3);  // the options pop in
    EXPECT_EQ(Option(0)->CoinBonusText(), "x2");
    EXPECT_EQ(Option(1)->CoinBonusText(), "x2");
    EXPECT_EQ(Option(2)->CoinBonusText(), "x6") << "the third look earns the ads fee, 60 against 10";
    EXPECT_TRUE(Option(2)->PaidWith() == RoomUpgradeItem::Payment::Ads) << "no gems: the ad option";
    EXPECT_FALSE(Option(0)->PassProgressShown()) << "no pass runs";
    // Paying does not raise the level; making the choice does.
    EXPECT_EQ(room->Model.Lvl, 0);

    Choose(Option(1));
    // If this tap were accepted, look 0 would replace look 1 and a second progress entry would be
    // booked, so the checks below would catch it.
    Choose(Option(0));  // a second quick tap takes nothing
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(room->Model.Lvl, 1);
    EXPECT_EQ(SavedLook(), 1);
    EXPECT_EQ(gm->Model->LoadPlaceLvl(room->ID()), 1);
    EXPECT_EQ(*progress, std::vector<std::string>{"room_1_area_1_lvl_0"})
        << "booked once, with the level before";
    EXPECT_EQ(room->GetEntranceFee(), 20) << "a free look keeps the normal fee";
}

TEST_F(RoomDecorTest, WhileThePassRunsAFreeLookAddsItsFourPassPoints) {
    // Starting from 7 shows that the points are added and not simply set: 7 + 4 = 11.
    gm->Model->SavePassProgress(7);
    // Set before paying, so the pass is already running when the options are shown.
    room->IsPassActive = true;
    auto* view = PayUpgrade();
    ASSERT_NE(view, nullptr);
    Run(0.3);
    EXPECT_TRUE(Option(0)->PassProgressShown());
    Choose(Option(0));
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(gm->Model->LoadPassProgress(), 11);
}

TEST_F(RoomDecorTest, AnAdThatEndsWithoutItsRewardOrCannotShowGivesTheChoiceBack) {
    // Each case sets up one way for the ad to fail. Only an ad that cannot be shown raises an
    // alert; one the player closes early returns to the choice silently.
    struct Case {
        const char* name;
        std::function<void()> install;
        bool alert;
    };
    const std::vector<Case> cases = {
        {"no ad ready", [this] { adAdapter.player = nullptr; }, true},
        {"closed before its reward",
         [this] {
             // The reward callback is dropped and the ad merely closes, which is how the game sees
             // an ad abandoned early.
             adAdapter.player = [this](AdsType type, std::function<void()>) {
                 EXPECT_EQ(type, AdsType::Decor_Option);
                 adAdapter.Close();
             };
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        c.install();
        auto* view = PayUpgrade();
        ASSERT_NE(view, nullptr);
        Choose(Option(2));
        EXPECT_TRUE(ViewShown()) << "nothing was chosen";
        EXPECT_FALSE(view->Clicked()) << "the options are open again";
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
        EXPECT_EQ(room->Model.Lvl, 0);
        // Completing the upgrade with a free look shows that the failed ad left neither the view
        // locked nor the pending upgrade lost.
        Choose(Option(0));  // the free look is still there
        EXPECT_FALSE(ViewShown());
        EXPECT_EQ(room->Model.Lvl, 1);
        EXPECT_EQ(SavedLook(), 0);
        // The next case upgrades the room again, from level 1.
        Stop();
        // Rewritten between Stop and Start, so the next level loads from it. With the cash back at
        // 1000 and the saved level and look removed, the next case again begins with the room at
        // level 0.
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Gem\":0,\"Hotel\":1}");
        Platform::PlayerPrefs::DeleteKey("LvlHotel1Room1");
        Platform::PlayerPrefs::DeleteKey("VisualIndexHotel1Room1");
        Start();
    }
}

TEST_F(RoomDecorTest, TheThirdLookForAnAdOrGemsRaisesTheCheckInFee) {
    // By ad: the reward applies the look.
    adAdapter.player = [](AdsType, std::function<void()> rewarded) { rewarded(); };
    PayUpgrade();
    Choose(Option(2));
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(SavedLook(), 2);
    EXPECT_EQ(room->GetEntranceFee(), 60);

    // By gems, at the next level: with 3 gems the third option is the gem one.
    gm->Model->Gem = 4;
    // The saved progress and the event carry the same value, so whoever loads it and whoever
    // listens agree on 10.
    gm->Model->SaveProgress(10);
    gm->FireProgressChanged(10);
    auto* view = PayUpgrade();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Option(2)->PaidWith() == RoomUpgradeItem::Payment::Gem);
    EXPECT_FALSE(view->AdsItem()->gameObject()->activeSelf());
    Choose(Option(2));
    EXPECT_EQ(gm->Model->Gem, 1);
    EXPECT_EQ(room->Model.Lvl, 2);
    EXPECT_EQ(SavedLook(), 2);
    // The third look's fee in the level 2 row; the normal fee there would be 30.
    EXPECT_EQ(room->GetEntranceFee(), 90);
}

TEST_F(RoomDecorTest, TooFewGemsAlertLeaveTheChoiceOpenAndOpenTheShopOnItsGems) {
    // A stand-in shop: any popup template will do, only its parameter is read.
    manager->database.database.push_back({"Shop", "Prefab/UI/Control", nullptr});
    // Exactly the price, so the view offers the gem option. The balance then falls to 2 before the
    // tap, which shows that it is checked again when the option is chosen and not only when the
    // view opens.
    gm->Model->Gem = 3;
    auto* view = PayUpgrade();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Option(2)->PaidWith() == RoomUpgradeItem::Payment::Gem);
    gm->Model->Gem = 2;  // spent elsewhere while the view is up
    Choose(Option(2));
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(ViewShown());
    EXPECT_FALSE(view->Clicked());
    EXPECT_EQ(gm->Model->Gem, 2);
    ASSERT_NE(Popup("Shop"), nullptr);
    // The cast gives null if the shop was opened with another kind of parameter, so the result is
    // asserted before its field is read.
    auto shop = std::dynamic_pointer_cast<Game::Shop::UIShopPopup::Param>(Popup("Shop")->Parameter());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->openShopItem, Game::Shop::ShopItem::Gem);
    Dask::UI::UIManager::HidePopup("Shop", true);
    Choose(Option(0));
    EXPECT_EQ(room->Model.Lvl, 1);
}

TEST_F(RoomDecorTest, ThePreviewShowsTheItemsNextLooksAndTheChoiceSparklesAndHopsThem) {
    StartWithRoomView();
    RoomView* roomView = room->View();
    ASSERT_EQ(roomView->Items().size(), 2u);
    // Collects the shown mesh index for each item, for whichever look pick selects, so the free
    // and the used look can be compared for the whole room at once.
    auto looks = [&](auto pick) {
        std::vector<int> shown;
        for (const auto& item : roomView->Items()) shown.push_back(ShownMesh(pick(*item)));
        return shown;
    };
    auto available = [](ItemReusableView& i) { return i.Available(); };
    auto used = [](ItemReusableView& i) { return i.Used(); };
    EXPECT_EQ(looks(available), (std::vector<int>{0, 0})) << "level 0's free look";
    // A guest has used the room: its items show their used look while the choice is made.
    room->ShowItemsLook(true);
    // Puts the items into their used look so that the preview has something to replace; afterwards
    // no used mesh may be active and the free look must have moved on to index 1.
    for (const auto& item : roomView->Items()) item->SetVisual(false, 0);

    auto* view = PayUpgrade();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(looks(available), (std::vector<int>{1, 1})) << "the preview is level 1's free look";
    EXPECT_EQ(looks(used), (std::vector<int>{-1, -1}));

    // The choice: the sparkle plays, each item's used look hops onto its free look's spot.
    Run(1);  // the purchase effects of the upgrade have settled
    auto* sparkleObject = roomObject->transform()->Find("SparkleRoom");
    ASSERT_NE(sparkleObject, nullptr);
    auto* sparkle = sparkleObject->gameObject()->GetComponent<Platform::ParticleSystem>();
    // Silenced first, so that emission seen after the choice can only have been started by it.
    sparkle->Stop();
    ItemReusableView& bath = *roomView->Items()[0];
    // Opens a gap of 0.5 along x for the hop to close. Had the two looks started on the same spot,
    // the distance check would pass without any movement.
    bath.Used()->transform()->SetLocalPosition(bath.Available()->transform()->localPosition() +
                                               Platform::Vector3{0.5f, 0, 0});
    Choose(Option(1));
    EXPECT_TRUE(sparkle->isEmitting());
    EXPECT_GT(room->Delays.Pending(), 0) << "the hops belong to the room";
    Run(0.5);
    const Platform::Vector3 gap =
        bath.Used()->transform()->localPosition() - bath.Available()->transform()->localPosition();
    EXPECT_LT(Platform::Vector3::Distance(gap, Platform::Vector3{0, 0, 0}), 1e-3f);
    EXPECT_EQ(room->Model.Lvl, 1);
}

TEST_F(RoomDecorTest, TheNativeAdSlotShowsFromItsGateAndLeavesWithTheView) {
    nativeAds =
        Platform::GameObject::Create("NativeAds")->AddComponent<Game::Services::NativeAdSlotsManager>();
    auto& firebase = Brisko::Analytics::FirebaseManager::Instance();
    // The gate is compared with a progress of 0: a gate of 0 is reached and 5 is not. Since 0 is
    // also above -1, a negative gate has to be treated as off and not compared like the others.
    struct Case {
        const char* name;
        int gate;
        bool shown;
    };
    // The world's progress is 0 here.
    const std::vector<Case> cases = {
        {"reached", 0, true}, {"not reached", 5, false}, {"switched off", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"unlock_pubscale_room_upgrade", c.gate}};
        // The service object is shared by the whole process, so each case clears it, installs its
        // own scripted values and initialises it before the upgrade view opens.
        firebase.ResetForTests();
        firebase.SetService(remote);
        firebase.Init();
        auto* view = PayUpgrade();
        ASSERT_NE(view, nullptr);
        auto* holder = view->transform()->Find("Panel/AdHolder")->gameObject();
        EXPECT_EQ(holder->activeSelf(), c.shown);
        // The slot manager is shared by the three cases, so a slot kept from one of them would
        // show up in the next one's count.
        EXPECT_EQ(nativeAds->ActiveAdsCount(), c.shown ? 1 : 0);
        Choose(Option(0));
        EXPECT_FALSE(ViewShown());
        EXPECT_EQ(nativeAds->ActiveAdsCount(), 0) << "the hidden view lets go of its slot";
        Stop();
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Gem\":0,\"Hotel\":1}");
        Platform::PlayerPrefs::DeleteKey("LvlHotel1Room1");
        Start();
    }
    // The singleton outlives this fixture, and the scripted gate must not reach later tests.
    firebase.ResetForTests();
}

TEST_F(RoomDecorTest, AChoiceStillPendingAtAQuitComesBackAfterTheRestart) {
    PayUpgrade();
    ASSERT_TRUE(ViewShown());
    // Taken after payment, so the comparison at the end shows whether the restored upgrade was
    // charged again.
    const int cashAfterPaying = gm->Model->MoorvaleCash();
    gm->Model->Save();
    // Quit with the choice open, then start again on the same store.
    Stop();
    EXPECT_FALSE(View()->Room()) << "the view lets go of the unloaded room";
    Start();
    // Pending straight after Start, with no new payment: the state came from the store. The view
    // follows once the clock has run.
    EXPECT_TRUE(room->IsUpgradePending());
    Run(0.2);
    ASSERT_TRUE(ViewShown()) << "the paid upgrade comes back at its decor choice";
    EXPECT_EQ(View()->Room(), room.get());
    Run(0.3);
    Choose(Option(1));
    EXPECT_EQ(room->Model.Lvl, 1);
    EXPECT_EQ(SavedLook(), 1);
    EXPECT_EQ(gm->Model->LoadPlacePurchaseProgress(room->ID()), "");
    EXPECT_EQ(gm->Model->MoorvaleCash(), cashAfterPaying) << "nothing is charged twice";
}

}  // namespace

namespace {

// The room-upgrade HUD over a room of the shipped world 1: one slot per interior look, the level
// line, and a slot's tap applying the look and booking the upgrade once.
TEST_F(RoomDecorTest, TheRoomUpgradeHudOffersASlotPerLookAndBooksTheUpgradeOnce) {
    auto roomTemplate = Platform::Template::Load("Prefab/Moorvale1/Room1");
    auto hudTemplate = Platform::Template::Load("Prefab/UI/RoomUpgradeHud");
    ASSERT_TRUE(roomTemplate && hudTemplate);
    // This local hides the fixture member of the same name, so TearDown does not see the object
    // and the test destroys it itself.
    auto* roomObject = Platform::Object::Instantiate(*roomTemplate, nullptr);
    auto* hudObject = Platform::Object::Instantiate(*hudTemplate, nullptr);
    auto* hudView = hudObject->GetComponent<Game::UI::RoomUpgradeHudView>();
    ASSERT_NE(hudView, nullptr);
    // A second controller beside the fixture's room, sharing its context, so its bookings reach
    // the same manager and the same progress list.
    RoomController shown(roomObject->GetComponent<RoomView>(), Room1(), 1, *context);
    // Set directly, without paying an upgrade; levels count from 0, so the HUD line reads "Level
    // 2".
    shown.Model.Lvl = 1;

    Game::UI::RoomUpgradeHudMediator hud(&shown);
    // Dependencies are injected before the mediator receives its view and is shown, since showing
    // it builds the slots.
    Injection::Injector(*context).Inject(&hud);
    hud.Mediate(hudView);
    hud.InternalShow();
    ASSERT_EQ(hud.Slots().size(), 7u) << "1 + 3 x 2 looks of a three-level room";
    EXPECT_EQ(hudView->LevelText()->text(), "Level 2");
    EXPECT_EQ(hud.Slots()[3]->Index(), 3);

    // Slot 3 saves look 1, not 3: the slot's position in the row and the saved look are different
    // numbers.
    hud.Slots()[3]->OnClick();
    // Lets the HUD finish closing, after which its slots are gone and its object is inactive.
    Run(0.5);
    EXPECT_EQ(gm->Model->LoadPlaceVisualIndex(shown.ID()), 1) << "the look of the room's level";
    EXPECT_EQ(*progress, std::vector<std::string>{"room_1_area_1_lvl_1"});
    EXPECT_TRUE(hud.Slots().empty());
    EXPECT_FALSE(hudObject->activeSelf());
    hud.OnCloseButtoClick();  // a second close books nothing more
    EXPECT_EQ(progress->size(), 1u);
    // The controller still refers to the view on roomObject, so it is disposed before that object
    // is destroyed.
    shown.Dispose();
    Platform::Object::DestroyImmediate(roomObject);
    Platform::Object::DestroyImmediate(hudObject);
}

}  // namespace
