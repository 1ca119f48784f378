// Buying a station of world 1 from its shipped template: the last payment keeps the purchase at
// once, the tutorial step and the camera follow a moment later and the place opens once after
// that; a level left during those waits runs none of them, loses nothing and charges nothing
// again; the camera shows a first station of a kind and then the tutorial's pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/hud/GameView.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/StationStates.h"
#include "game/level/places/stations/ToiletController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/hud/GameScreenSupport.h"

using namespace Game::Level;
using Game::UI::TutorialCtl;
using Game::UI::TutorialSteps;

namespace {

// Buys each kind of station and follows the purchase through payment, two waits and opening,
// checking the wallet, the saved game, the progress granted, the tutorial and the camera on the
// way. StartLevel builds a level on the current store, MakeStation adds the station under test,
// PayInFull or the gem button pays for it, and Run lets the waits pass. EndLevel followed by
// StartLevel plays a restart: the store, the camera and the player stay, while the registry, area,
// station and tutorial are made anew. The tests run once per row of kStations, and the row says
// which tutorial step and camera moves to expect.
constexpr int kPrice = 120;
constexpr int kReward = 3;
constexpr int kWallet = 1000;
// The two waits run one after the other, so this is the time from the last payment to the opening.
// Leaving at kWaits - 0.1f is therefore late in the second wait.
constexpr float kWaits =
    StationReadyToPurchaseState::kTutorialDelay + StationReadyToPurchaseState::kOpenDelay;

// Holds what differs between the kinds. The tutorial step is an index into the controller's
// TutorialStates, and the zoom is added to the user's own: with a base of 4 above the camera's
// initial depth, -2 ends at +2 and -10 at -6.
struct StationCase {
    const char* templateName;
    int number;
    int tutorialStep;  // -1: none
    float unlockZoom;  // how much closer than the user's zoom the camera first comes
    bool stagedZooms;
};
// The case's name in test listings, in place of the struct's raw bytes.
void PrintTo(const StationCase& c, std::ostream* os) {
    *os << c.templateName;
}

const StationCase kStations[] = {
    {"Toilet1", 1, static_cast<int>(TutorialSteps::TutToiletPaper), -2, false},
    {"Sauna2", 2, static_cast<int>(TutorialSteps::TutSaunaCoal), -2, false},
    {"TeaRoom3", 3, static_cast<int>(TutorialSteps::TutTeaRoom), -2, false},
    {"Restaurant1", 1, -1, -10, false},
    {"FishFootMassage1", 1, static_cast<int>(TutorialSteps::TutMassage), -10, true},
};

// Test name suffixes must be unique and made of letters and digits, which the template names are.
std::string CaseName(const ::testing::TestParamInfo<StationCase>& info) {
    return info.param.templateName;
}

// Fits each config type used here, as they share these fields. Area is 1 because that is the
// single area StartLevel makes, whatever area the shipped record of the same number gives.
template <class C>
C Priced(int number) {
    C c;
    c.Number = number;
    c.Area = 1;
    c.PricePurchase = kPrice;
    c.PurchaseProgressReward = kReward;
    c.StayFee = 5;
    return c;
}

// Owns the level's parts so that a test can end one level and start another on the same store. The
// view, camera and player pointers are borrowed from the screens built in SetUp and stay valid
// across such a restart.
class StationPurchaseTest : public GameScreenTest::ShippedLevelFixture,
                            public ::testing::WithParamInterface<StationCase> {
protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        // The wallet is written to the store before StartLevel, because the GameManager made there
        // takes its cash from this saved model.
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":" + std::to_string(kWallet) + ",\"Hotel\":1}");
        const auto root = GameScreenTest::MakeGameRoot();
        gameView = root.gameView;
        camera = root.camera;
        ASSERT_NE(camera, nullptr);
        player = root.player;
        StartLevel();
    }
    void TearDown() override {
        // An analytics sink set by a test may refer to that test's local variables, which are gone
        // by now. It is therefore cleared before EndLevel runs more game code.
        Game::LevelServices::ResourceAnalytics.Reset();
        EndLevel();
        // These flags are static, so a pan or zoom left paused would carry over into the next
        // test.
        CameraController::pausePan = CameraController::pauseZoom = false;
        ShippedLevelFixture::TearDown();
    }
    // A level on the current store: the registry, the game screens' root in the places' context,
    // area 1 bought and the tutorial set up.
    void StartLevel() {
        gm = std::make_unique<Game::GameManager>(config);
        context = std::make_unique<Injection::Context>();
        // The context is handed raw pointers, so the registry has to outlive it. EndLevel resets
        // the two in that order.
        context->Install(gm.get(), &timer, &config, gameView);
        context->InstallByType<Injection::Context>(context.get());
        area = std::make_unique<AreaController>();
        area->Number = 1;
        area->Model.IsPurchased = true;
        // The list holds a plain pointer to the area owned by the fixture. The caches are dropped
        // right after, as they could still reflect the list before this change.
        gm->Areas = {area.get()};
        gm->InvalidateCaches();
        // The counters start again with the level, so a grant seen after a restart can only come
        // from the new level. The handler counts calls and sums amounts separately, which tells
        // one grant of 3 from three grants of 1.
        grants = 0;
        granted = 0;
        gm->ADD_GAME_PROGRESS() +=
            [this](Platform::Vector3, int delta, Game::ProgressActionType, std::string) {
                ++grants;
                granted += delta;
            };
        TutorialCtl::ResetForTests();
        Platform::GameObject::Create("Tutorial")->AddComponent<TutorialCtl>()->Setup(gm.get(), camera);
        // The camera survives a restart, so targets queued by the last level are removed and it is
        // pointed at the player again.
        camera->ClearPanList();
        camera->SetPlayerTarget(player);
    }
    // The level goes: its places are disposed and their scene destroyed.
    void EndLevel() {
        // The station goes first, while the registry and context it was built with still exist. It
        // is disposed, then its view is destroyed if it still has one, and the controller is freed
        // last. The area list is emptied before the area itself is freed. Calling this with no
        // station is fine, which lets TearDown follow a level that made none.
        if (station) {
            station->Dispose();
            if (auto* v = station->PlaceView()) Platform::Object::DestroyImmediate(v->gameObject());
            station.reset();
        }
        gm->Areas.clear();
        context.reset();
        gm.reset();
        area.reset();
        TutorialCtl::ResetForTests();
    }
    void MakeStation(Platform::Vector3 at = {-20, 0, 0}) {
        const auto& c = GetParam();
        auto tmpl = Platform::Template::Load(std::string("Prefab/Moorvale1/") + c.templateName);
        ASSERT_TRUE(tmpl) << c.templateName;
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        object->transform()->SetPosition(at);
        // The view found on the object decides the controller and the config type. Saunas and tea
        // rooms share one controller, so the view's type is passed along to tell them apart.
        if (auto* v = object->GetComponent<SaunaView>())
            station = std::make_unique<SaunaController>(
                v, v->Type(), Priced<Game::Config::ToiletConfig>(c.number), *context);
        else if (auto* v = object->GetComponent<ToiletView>())
            station =
                std::make_unique<ToiletController>(v, Priced<Game::Config::ToiletConfig>(c.number), *context);
        else if (auto* v = object->GetComponent<RestaurantView>())
            station = std::make_unique<RestaurantController>(
                v, Priced<Game::Config::RestaurantConfig>(c.number), *context);
        else if (auto* v = object->GetComponent<FishFootMassageView>())
            station = std::make_unique<FishFootMassageController>(
                v, Priced<Game::Config::FishFootMassageConfig>(c.number), *context);
        ASSERT_TRUE(station) << c.templateName;
        // The starting state can be read as soon as this returns, with no frame in between: for
        // sale with a fresh store, open when the store already holds the purchase.
        station->Initialize();
    }
    // Stands on the buy spot until the price is paid (or nothing more is taken).
    void PayInFull() {
        // Each call stands for a quarter of a second on the spot. The limit of 500 calls, 125 s in
        // all, turns a spot that stops taking money into a failed assertion and not an endless
        // loop.
        for (int i = 0; i < 500 && station->Model.PricePurchase > 0; ++i)
            station->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
        ASSERT_EQ(station->Model.PricePurchase, 0);
    }
    bool ForSale() const {
        return dynamic_cast<StationReadyToPurchaseState*>(station->CurrentState()) != nullptr;
    }
    // Open is told by exclusion, so it holds for whatever working state a kind of station enters.
    // A station without a state does not count as open.
    bool Open() const {
        auto* s = station->CurrentState();
        return s && !dynamic_cast<StationReadyToPurchaseState*>(s) && !dynamic_cast<StationHiddenState*>(s) &&
               !dynamic_cast<StationInitializeState*>(s);
    }
    int Wallet() const { return gm->Model->MoorvaleCash(); }
    bool SavedBought() const { return gm->Model->LoadPlaceIsPurchased(station->ID()); }
    // Null when the case has no tutorial step, so callers must check the step before using the
    // result.
    Platform::Transform* StepObject() const {
        const int step = GetParam().tutorialStep;
        return step < 0 ? nullptr : TutorialCtl::Instance()->TutorialStates()[step]->transform();
    }
    bool StepActive() const {
        const int step = GetParam().tutorialStep;
        return step >= 0 && TutorialCtl::Instance()->IsStepActive(step);
    }
    bool Queued(const Platform::Transform* t) const {
        const auto& list = camera->lstPanTargets();
        return std::any_of(list.begin(), list.end(), [t](const PanTarget& p) { return p.trans.Get() == t; });
    }
    // The compass list is separate from the pan queue searched by Queued: a place for sale is
    // expected in the compass, and a view waiting to be shown in the queue.
    bool InCompass(const Platform::Transform* t) const {
        const auto& list = camera->lstPanCompass();
        return std::any_of(list.begin(), list.end(), [t](const PanTarget& p) { return p.trans.Get() == t; });
    }
    // The kind with staged zooms is first framed on its mesh holder, the others on the station's
    // own root.
    Platform::Transform* FirstView() const {
        if (GetParam().stagedZooms) return station->PlaceView()->MeshesHolder()->transform();
        return station->Transform();
    }
    float CameraDepth() const { return camera->Camera()->transform()->localPosition().z; }

    Game::UI::GameView* gameView = nullptr;
    CameraController* camera = nullptr;
    Platform::Transform* player = nullptr;
    std::unique_ptr<AreaController> area;
    std::unique_ptr<StationController> station;
    int grants = 0, granted = 0;
};

TEST_P(StationPurchaseTest, TheLastPaymentKeepsThePurchaseAndThePlaceOpensOnceAfterItsWaits) {
    MakeStation();
    ASSERT_TRUE(ForSale());
    Run(3);
    PayInFull();
    EXPECT_EQ(Wallet(), kWallet - kPrice);
    EXPECT_TRUE(SavedBought()) << "the saved game holds the purchase from the last payment on";
    EXPECT_FALSE(PurchaseProgress::LoadRemaining(*gm->Model, station->ID(), kPrice))
        << "no part payment left";
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(granted, kReward);
    EXPECT_TRUE(ForSale()) << "nothing opens before the waits";
    EXPECT_FALSE(station->Model.IsPurchased) << "guests are not sent to it yet";
    EXPECT_FALSE(StepActive());

    // Standing on, or the gem button, during the waits takes nothing more and grants nothing twice.
    station->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    station->ItemBuyUpdate()->FireItemUnlockWithGem();
    // Stops 0.05 s short of the first wait, and the next 0.1 s ends 0.05 s past it. The opening is
    // bracketed the same way below: kOpenDelay - 0.1f ends 0.05 s before it and the last 0.1 s
    // carries past it.
    Run(StationReadyToPurchaseState::kTutorialDelay - 0.05f);
    EXPECT_FALSE(StepActive());
    Run(0.1f);
    EXPECT_EQ(StepActive(), GetParam().tutorialStep >= 0) << "the tutorial step comes with the camera";
    EXPECT_TRUE(ForSale());
    Run(StationReadyToPurchaseState::kOpenDelay - 0.1f);
    EXPECT_TRUE(ForSale());
    Run(0.1f);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(station->Model.IsPurchased);
    // The state pointer is kept so that a second opening would show up as a different state
    // object. Neither three more seconds nor the gem button may replace it.
    auto* opened = station->CurrentState();
    Run(3);
    EXPECT_EQ(station->CurrentState(), opened) << "opened once";
    station->ItemBuyUpdate()->FireItemUnlockWithGem();
    EXPECT_EQ(station->CurrentState(), opened);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(Wallet(), kWallet - kPrice);
}

// The spend is logged when the place opens, once, at its whole price (however it was paid), as this
// kind of place's unlock, against the wallet left.
TEST_P(StationPurchaseTest, TheOpeningLogsTheWholePriceOnceAsThePlacesUnlock) {
    struct Spend {
        std::string level;
        int amount, balance;
        Orl::ResourceSink sink;
    };
    std::vector<Spend> spends;
    Game::LevelServices::ResourceAnalytics.Set(
        SeamFakes::Spends([&](const std::string& level, int amount, int balance, Game::CurrencyType,
                              Orl::ResourceSink sink, Orl::ResourceCategory) {
            spends.push_back({level, amount, balance, sink});
        }));
    MakeStation();
    Run(3);
    PayInFull();
    // Ends 0.1 s into the second wait, when the tutorial step has begun but the place is still
    // closed. The full kOpenDelay that follows then ends 0.1 s after the opening.
    Run(StationReadyToPurchaseState::kTutorialDelay + 0.1f);
    EXPECT_TRUE(spends.empty()) << "nothing is logged before the place opens";
    Run(StationReadyToPurchaseState::kOpenDelay);
    ASSERT_TRUE(Open());
    Run(1);
    // The extra second before this check gives a repeated entry time to appear, so the exact count
    // of one means something.
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0].level, std::to_string(gm->Model->LoadLvl()));
    EXPECT_EQ(spends[0].amount, kPrice);
    EXPECT_EQ(spends[0].balance, kWallet - kPrice);
    EXPECT_EQ(spends[0].sink, Orl::OrlAnalyticsUtil::GetSinkFromEntityType(
                                  station->Model.Type, Orl::OrlAnalyticsUtil::ActionType::Unlock));
}

TEST_P(StationPurchaseTest, ALevelLeftDuringTheWaitsRunsNoneOfThemAndTheRestartFindsThePlaceBought) {
    // The first round leaves during the wait for the tutorial step, the second after that step and
    // 0.1 s before the opening, so both waits are cut short once.
    for (float leftAfter : {0.1f, kWaits - 0.1f}) {
        SCOPED_TRACE(leftAfter);
        MakeStation();
        Run(3);
        PayInFull();
        Run(leftAfter);
        // Has to be read before EndLevel, which resets the tutorial controller.
        const bool stepWasOn = StepActive();
        EndLevel();
        Run(3);  // anything still waiting would run on freed places now
        // The station the camera may have been showing is destroyed by now, so its target has to
        // be the player or nothing.
        EXPECT_TRUE(camera->IsTargetingPlayer() || camera->Target() == nullptr);

        StartLevel();
        EXPECT_EQ(Wallet(), kWallet - kPrice) << "paid once";
        // The new level reads the same store, so the purchase kept by the last payment is what
        // makes this station open, although its waits were cut off.
        MakeStation();
        EXPECT_TRUE(Open()) << "bought at once after the restart";
        station->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
        Run(1);
        EXPECT_EQ(Wallet(), kWallet - kPrice) << "never asked for again";
        EXPECT_EQ(grants, 0) << "its progress was granted in the first level";
        // After the restart the step may be on only if it was on when the level was left. In the
        // first round it was still off, so it has to stay off.
        EXPECT_FALSE(StepActive() && !stepWasOn)
            << "the tutorial step is not switched on by a place already bought";

        // The next round starts from a store without this place.
        EndLevel();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":" + std::to_string(kWallet) + ",\"Hotel\":1}");
        StartLevel();
    }
}

TEST_P(StationPurchaseTest, AFirstPlaceOfItsKindIsShownAndThenTheTutorialsPointer) {
    const auto& c = GetParam();
    MakeStation();
    Run(3);
    ASSERT_TRUE(camera->IsTargetingPlayer());
    Platform::Transform* hud = station->PlaceView()->HudView()->transform();
    ASSERT_TRUE(InCompass(hud));
    // The gem button buys the place in one call, with no time spent on the spot, so the first wait
    // starts here.
    station->ItemBuyUpdate()->FireItemUnlockWithGem();
    Run(StationReadyToPurchaseState::kTutorialDelay + 0.02f);
    EXPECT_EQ(camera->Target(), FirstView());
    EXPECT_FALSE(InCompass(hud)) << "a bought place is never offered by the compass";
    if (c.tutorialStep >= 0) {
        EXPECT_TRUE(Queued(StepObject())) << "the tutorial's pointer is shown next";
        // The pointer starts out at the origin unless something moves it, and the station stands
        // at x = -20. A position still at zero would send the camera to the wrong place.
        EXPECT_NE(StepObject()->position(), Platform::Vector3{}) << "placed before it is shown";
    }
    EXPECT_TRUE(camera->IsAutoZoomOut());
    Run(0.6f);
    // By now the zoom has settled. A toilet ends at 4 - 2, so 2 above the initial depth, and a
    // restaurant or foot massage at 4 - 10, so 6 below it.
    EXPECT_NEAR(CameraDepth(), camera->ZInitialPosition() + 4 + c.unlockZoom, 0.01f);
    if (c.stagedZooms) {
        EXPECT_EQ(camera->ForceSpeed(), FishFootMassageController::kUnlockForceSpeed) << "a slow approach";
        // On to the pointer, where the camera is held and comes closer, then let go.
        Run(FishFootMassageController::kSecondZoomDelay);
        EXPECT_EQ(camera->Target(), StepObject());
        EXPECT_FALSE(camera->IsAutoZoomOut());
        // The second stage replaces the closer zoom of -10 with -2, so the depth moves from 6
        // below the initial depth to 2 above it.
        EXPECT_NEAR(CameraDepth(), camera->ZInitialPosition() + 4 - 2, 0.01f);
        Run(FishFootMassageController::kThirdZoomDelay);
        EXPECT_TRUE(camera->IsAutoZoomOut());
    } else {
        // The value -1 is what the camera reports when no speed is forced on it, as expected for
        // kinds without the staged approach.
        EXPECT_EQ(camera->ForceSpeed(), -1);
        Run(2);
        // The restaurant has no pointer to show, so nothing is asked about the camera's target at
        // this moment.
        if (c.tutorialStep >= 0) {
            EXPECT_EQ(camera->Target(), StepObject());
        }
    }
    Run(3);
    EXPECT_TRUE(camera->IsTargetingPlayer()) << "and back to the player";
}

TEST_P(StationPurchaseTest, APlaceOfAKindWhoseTutorialIsDoneIsShownAlone) {
    const auto& c = GetParam();
    if (c.tutorialStep < 0) GTEST_SKIP() << "no tutorial step";
    // The finished step is saved first and the tutorial controller is then built again, so that it
    // starts from the saved state. The one made by StartLevel was set up before the save.
    gm->Model->SaveTutorialState(c.tutorialStep);
    TutorialCtl::ResetForTests();
    Platform::GameObject::Create("Tutorial")->AddComponent<TutorialCtl>()->Setup(gm.get(), camera);
    ASSERT_TRUE(TutorialCtl::Instance()->IsStepComplete(c.tutorialStep));
    MakeStation();
    Run(3);
    station->ItemBuyUpdate()->FireItemUnlockWithGem();
    Run(StationReadyToPurchaseState::kTutorialDelay + 0.02f);
    // With the tutorial done even the foot massage is framed on its root and not on its mesh
    // holder, and the checks below expect the plain zoom of -2 and no forced speed for it. Its
    // staged approach therefore belongs to the first showing with the tutorial.
    EXPECT_EQ(camera->Target(), station->Transform());
    EXPECT_FALSE(Queued(StepObject()));
    EXPECT_FALSE(StepActive());
    EXPECT_TRUE(camera->IsAutoZoomOut());
    EXPECT_EQ(camera->ForceSpeed(), -1);
    Run(0.6f);
    EXPECT_NEAR(CameraDepth(), camera->ZInitialPosition() + 4 - 2, 0.01f);
    // About 0.62 s have passed since the first wait ended, so this check relies on kOpenDelay
    // being shorter than that.
    EXPECT_TRUE(Open());
    Run(2);
    EXPECT_TRUE(camera->IsTargetingPlayer());
}

// Five tests over five rows give 25 runs. The restaurant has no tutorial step and skips the last
// test.
INSTANTIATE_TEST_SUITE_P(WorldOne, StationPurchaseTest, ::testing::ValuesIn(kStations), CaseName);

}  // namespace
