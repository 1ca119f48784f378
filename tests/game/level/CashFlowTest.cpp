// Cash from a place's takings to the wallet: how a pile shows the takings, when the player's
// approach collects them, what the wallet gets (never wrapped), and the notes that show it all
// going back to their pool, also when the level goes while they fly.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/level/LevelServices.h"
#include "game/level/characters/CashModule.h"
#include "game/level/places/cash/PlaceCash.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"

using namespace Game::Level;
using Platform::Vector3;

namespace {

// Records what a pile asks for, keeping its pack list in step as the cash module would.
struct PileRecorder {
    // Each delegate captures this, so the recorder must keep its address while the view can fire;
    // the fixture holds it by unique_ptr for that reason.
    explicit PileRecorder(CashPileView* v) : view(v) {
        v->CASH_FLY_TO_PILE() += Platform::Delegate<void(CashPileView*, Vector3, Vector3)>(
            [this](CashPileView* p, Vector3 pos, Vector3) {
                packs.push_back(pos);
                // A null entry is enough, because these tests look only at the size of the list.
                // The entry has to be added at once: the next update is judged against the packs
                // already lying there.
                p->Cashes().push_back(nullptr);
            });
        v->CASH_FLY_TO_PILE_MESSY() += Platform::Delegate<void(CashPileView*, Platform::Transform*, int)>(
            [this](CashPileView* p, Platform::Transform*, int) {
                ++thrown;
                p->Cashes().push_back(nullptr);
            });
        v->CASH_FLY_TO_PLAYER() += Platform::Delegate<void(CashPileView*, int, float)>(
            [this](CashPileView* p, int index, float delay) {
                leaving.push_back(index);
                delays.push_back(delay);
                // The index counts in the list as it stands when the event fires. Erasing on the
                // spot keeps the next index right, and since packs go from the top down, no pack
                // still to leave changes its place.
                p->Cashes().erase(p->Cashes().begin() + index);
            });
    }
    CashPileView* view;
    std::vector<Vector3> packs;
    std::vector<int> leaving;
    std::vector<float> delays;
    int thrown = 0;
};

class CashPileViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        go = Platform::GameObject::Create("Pile");
        view = go->AddComponent<CashPileView>();
        recorder = std::make_unique<PileRecorder>(view);
    }
    void TearDown() override {
        recorder.reset();
        Platform::Object::DestroyImmediate(go);
        Platform::Application::ResetForTests();
    }
    Platform::GameObject* go = nullptr;
    CashPileView* view = nullptr;
    std::unique_ptr<PileRecorder> recorder;
};

// Steps share one view, so each depends on the pile the step before left behind, and both pack
// columns are running totals rather than counts for a single step.
TEST_F(CashPileViewTest, NeatPileShowsOnePackPerThreeCashAndNeverMoreThanSixty) {
    struct Step {
        int64_t cash;
        size_t packsIn;  // total packs flown in so far
        size_t packsOut;
    };
    // Packs are cash / 3 rounded down, at most 60: 2 gives 0, 3 gives 1, 200 gives 66 and is cut
    // to 60. At 190 the pile would still hold 63, so nothing leaves; 150 needs 50, so ten packs
    // go.
    const Step steps[] = {{2, 0, 0}, {3, 1, 0}, {200, 60, 0}, {200, 60, 0}, {190, 60, 0}, {150, 60, 10}};
    for (const auto& s : steps) {
        view->UpdatePile(s.cash, {});
        EXPECT_EQ(recorder->packs.size(), s.packsIn) << "cash " << s.cash;
        EXPECT_EQ(recorder->leaving.size(), s.packsOut) << "cash " << s.cash;
    }
    EXPECT_EQ(view->Cashes().size(), 50u);
    // The first pack lies at the first place; the grid runs back along the second row.
    EXPECT_EQ(recorder->packs[0], view->FirstPlacePos());
    EXPECT_EQ(view->GetPackPosition(3), (view->FirstPlacePos() + Vector3{1.1f, 0, 0.55f}));
    // Index 6 lies right above index 0, one pack height of 0.15 up, so a layer takes six packs.
    EXPECT_EQ(view->GetPackPosition(6), (view->FirstPlacePos() + Vector3{0, 0.15f, 0}));
    // Packs leave from the top of the pile down.
    EXPECT_EQ(recorder->leaving.front(), 59);
}

// A drain is split over at most five start times, 0.1 s apart, however many packs there are.
TEST_F(CashPileViewTest, PacksLeaveInFiveWavesAndEachWaveStartsAHaptic) {
    view->UpdatePile(150, {});
    recorder->delays.clear();
    view->UpdatePile(0, {});
    ASSERT_EQ(recorder->delays.size(), 50u);
    // The integer division i / 10 gives the wave: packs 0 to 9 leave at 0, 10 to 19 at 0.1, and
    // the last ten at 0.4.
    for (size_t i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(recorder->delays[i], 0.1f * static_cast<float>(i / 10));
    EXPECT_EQ(view->LastHapticDelays().size(), 5u);
    EXPECT_FLOAT_EQ(view->LastHapticDelays().back(), 0.5f);

    // A pile below five packs sends one pack per wave.
    view->UpdatePile(12, {});
    // Drops the 50 delays of the first drain; the recorder has emptied the pile by then, so 12
    // cash puts down 4 new packs and only their delays are compared.
    recorder->delays.clear();
    view->UpdatePile(0, {});
    EXPECT_EQ(recorder->delays, (std::vector<float>{0, 0.1f, 0.2f, 0.3f}));
    // Four rather than nine: the list describes the latest drain and does not grow from one update
    // to the next.
    EXPECT_EQ(view->LastHapticDelays().size(), 4u);
}

TEST_F(CashPileViewTest, MessyPileThrowsAtMostOnePackPerDirectionAndStopsAboveFifty) {
    std::vector<Platform::Transform*> dirs;
    for (int i = 0; i < 4; ++i) dirs.push_back(Platform::GameObject::Create("Dir")->transform());
    view->SetPileType(PileType::Messy);
    view->SetFlyDirections(dirs);
    // Ten cash throws four packs, one for each direction, where the neat pile's rule of three cash
    // a pack would give only 3.
    view->UpdateMessyPile(10);
    EXPECT_EQ(recorder->thrown, 4);
    // Fills the list by hand to get past the limit of fifty, so that even 100 cash with four free
    // directions throws nothing more.
    view->Cashes().resize(60, nullptr);
    view->UpdateMessyPile(100);
    EXPECT_EQ(recorder->thrown, 4);
    // The directions are objects of their own, not children of the pile, so the fixture's teardown
    // of the pile would leave them behind.
    for (auto* d : dirs) Platform::Object::DestroyImmediate(d->gameObject());
}

TEST_F(CashPileViewTest, AZeroStartPositionUsesTheSpawnPoint) {
    Vector3 start{};
    // This handler is added next to the recorder's, which still enters each pack in the list. That
    // is why going from 3 to 6 cash asks for exactly one more pack, with the new start position.
    view->CASH_FLY_TO_PILE() += Platform::Delegate<void(CashPileView*, Vector3, Vector3)>(
        [&](CashPileView*, Vector3, Vector3 s) { start = s; });
    view->SetCashSpawnPoint({1, 2, 3});
    view->UpdatePile(3, {});
    EXPECT_EQ(start, (Vector3{1, 2, 3}));
    view->UpdatePile(6, {4, 0, 4});
    EXPECT_EQ(start, (Vector3{4, 0, 4}));
}

TEST(PlaceCash, SumsSaturateAndADeskCapDropsWhatLiesAbove) {
    using Game::Level::PlaceCash::SaturatingAdd;
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(SaturatingAdd(max - 5, 10), max);
    // The second operand is 64 bits wide and does not fit an int32_t, so it must be added and
    // clamped before any narrowing.
    EXPECT_EQ(SaturatingAdd(max, int64_t{1} << 40), max);
    EXPECT_EQ(SaturatingAdd(7, 8), 15);

    // Keeps this test's saves in memory; the SetStore(nullptr) at the end takes the store away
    // again so that no later test sees it.
    Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    Game::Domain::GameModel save;
    EntityModel desk("Hotel1Reception0", 0, Orl::EntityType::Reception);
    EXPECT_EQ(Game::Level::PlaceCash::Add(save, desk, 80, 100), 80);
    // Add returns what really went in, not what was offered: 80 + 50 would be 130, the cap is 100,
    // so 20 is booked and 30 is lost.
    EXPECT_EQ(Game::Level::PlaceCash::Add(save, desk, 50, 100), 20);
    EXPECT_EQ(desk.Cash, 100);
    EXPECT_EQ(Game::Level::PlaceCash::Add(save, desk, 50, 100), 0);
    EXPECT_EQ(save.LoadPlaceCash(desk.ID), 100);
    EntityModel room("Hotel1Room0", 0, Orl::EntityType::Room);
    room.Cash = max - 1;
    // With no cap given, the limit is the largest int32_t: one unit of room is left, so 1 of the
    // 1000 is taken.
    EXPECT_EQ(Game::Level::PlaceCash::Add(save, room, 1000), 1);
    EXPECT_EQ(room.Cash, max);
    Platform::PlayerPrefs::SetStore(nullptr);
}

// ---- the module ----

std::shared_ptr<const Platform::Template> NoteTemplate() {
    using J = nlohmann::json;
    // The ref 2 in the CashView's _rigidBody names the Rigidbody by its id, so the two numbers
    // must change together. A kinematic body is not moved by forces or gravity, which leaves the
    // note's flight to code.
    J comps = J::array({J{{"type", "Rigidbody"}, {"id", 2}, {"fields", {{"_isKinematic", true}}}},
                        J{{"type", "CashView"}, {"id", 3}, {"fields", {{"_rigidBody", {{"ref", 2}}}}}}});
    return Platform::Template::FromJson({{"root", {{"name", "Note"}, {"id", 1}, {"components", comps}}}},
                                        "Note");
}

// The module is given raw pointers to the spot, the model and the pile, so a Place must neither
// move nor die while the module lives.
struct Place {
    EntityModel model;
    ItemController spot;
    Platform::GameObject* go = nullptr;
    CashPileView* pile = nullptr;
    Place(const std::string& id, Vector3 at) : model(id, 0, Orl::EntityType::Room) {
        spot.Position = at;
        spot.Type = ItemType::CashPile;
        go = Platform::GameObject::Create(id);
        go->transform()->SetPosition(at);
        pile = go->AddComponent<CashPileView>();
    }
};

class CashModuleTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        LevelFixture::SetUp();
        // The base SetUp has to run first, since config and gm belong to it.
        config.CashPileRadius = 1.5f;
        gm->Player.SetBuffs(&player);
        // Far outside the 1.5 radius of the piles used here, so nothing is collected until a test
        // moves the player.
        player.position = {50, 0, 50};
        auto* viewObj = Platform::GameObject::Create("CashModuleView");
        for (int w = 0; w < 2; ++w) {
            auto* poolObj = Platform::GameObject::Create("MoneyPool");
            pools[w] = poolObj->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
            pools[w]->SetPrefab(NoteTemplate());
        }
        view = viewObj->AddComponent<CashModuleView>();
        view->lstMoneyPool() = {pools[0], pools[1]};
        // Notes only the amount of each logged earning, in call order. The handler holds this
        // fixture, so TearDown resets the seams.
        Game::LevelServices::ResourceAnalytics.Set(SeamFakes::Earns(
            [this](const std::string&, int amount, int, Game::CurrencyType, Orl::ResourceSource,
                   Orl::ResourceCategory, Orl::Booster) { earned.push_back(amount); }));
    }
    void TearDown() override {
        // The module goes before the places it points into. The check is needed because a test may
        // already have disposed and dropped it.
        if (module) module->Dispose();
        module.reset();
        places.clear();
        Dask::Core::Seams::ResetAll();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    // Call this before StartModule, which is what hands the places to the module. The returned
    // reference stays good when the vector grows, as each Place sits on the heap.
    Place& AddPlace(const std::string& id, Vector3 at, int cash) {
        places.push_back(std::make_unique<Place>(id, at));
        places.back()->model.Cash = cash;
        return *places.back();
    }
    void StartModule() {
        module = std::make_unique<CashModule>(view);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
        for (auto& p : places) module->AddCashPile(p->pile, &p->spot, &p->model);
        Platform::World::RunStarts();  // binds the piles: saved cash shows at once
    }
    // Plays the time in frames of 1/60 s, each an engine step followed by a level frame, so half a
    // second is about 30 frames and no real time is waited for.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Platform::Application::Step();
            Frame();
        }
    }

    LevelTest::StandInPlayer player;
    Game::UI::Pool::ComponentPoolFactory* pools[2]{};
    CashModuleView* view = nullptr;
    std::unique_ptr<CashModule> module;
    std::vector<std::unique_ptr<Place>> places;
    std::vector<int> earned;
};

TEST_F(CashModuleTest, ThePlayerNearAPileMovesItsWholeCashIntoTheWalletAndTheNotesFlyHome) {
    auto& room = AddPlace("Hotel1Room0", {0, 0, 0}, 30);
    auto& empty = AddPlace("Hotel1Room1", {0, 0, 3}, 0);
    StartModule();
    // 30 cash at three a pack.
    EXPECT_EQ(room.pile->Cashes().size(), 10u);
    Run(1);
    EXPECT_EQ(gm->Model->Cash, 100);

    // Exactly at the radius is still too far.
    player.position = {1.5f, 0, 0};
    Run(0.5);
    EXPECT_EQ(gm->Model->Cash, 100);

    player.position = {1.4f, 0, 0};
    Run(0.3);
    // The wallet gets the whole 30 as soon as the player is within reach, while the ten notes are
    // still in the air; the notes are only for show and carry no money.
    EXPECT_EQ(gm->Model->Cash, 130);
    EXPECT_EQ(room.model.Cash, 0);
    EXPECT_EQ(gm->Model->LoadPlaceCash("Hotel1Room0"), 0);
    EXPECT_EQ(earned, std::vector<int>{30});
    EXPECT_TRUE(room.pile->Cashes().empty());
    EXPECT_EQ(module->TempCashes().size(), 10u);

    // The notes reach the player and go back to the pool; the empty pile never logged anything.
    player.position = {0.5f, 0, 3};
    // This spot is 0.5 from the empty pile and over 3 from the first, so the empty pile is in
    // reach for the whole run and still adds no entry to earned.
    Run(3);
    EXPECT_TRUE(module->TempCashes().empty());
    EXPECT_EQ(module->LiveNotes(), 0u);
    EXPECT_EQ(pools[0]->CountInstances(), 0);
    EXPECT_EQ(earned.size(), 1u);
    EXPECT_EQ(module->CollectedTotal(), 30);
    (void)empty;
}

TEST_F(CashModuleTest, WorldTwoCreditsTheSecondWalletAndTheWalletNeverWraps) {
    gm->Model->Hotel = 2;
    // Leaves room for 10 of the 50 in the pile. The wallet stops at its maximum, and
    // CollectedTotal counts the 10 that arrived, not the 50 taken.
    gm->Model->Cash2 = std::numeric_limits<int32_t>::max() - 10;
    AddPlace("Hotel2Room0", {0, 0, 0}, 50);
    StartModule();
    player.position = {};
    Run(0.5);
    EXPECT_EQ(gm->Model->Cash2, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(gm->Model->Cash, 100);
    EXPECT_EQ(module->CollectedTotal(), 10);
}

TEST_F(CashModuleTest, CollectAllEmptiesEveryPileAndEveryFloorNoteWhateverTheDistance) {
    AddPlace("Hotel1Room0", {0, 0, 0}, 9);
    AddPlace("Hotel1Room1", {20, 0, 0}, 0);
    // Four cash shows as a single pack, yet all 4 must reach the wallet: the sum comes from the
    // model, not from the packs on view.
    AddPlace("Hotel1Room2", {40, 0, 0}, 4);
    StartModule();
    module->CashFlyToFloor({0, 0, 30}, {1, 0, 30}, 25);
    Run(0.5);
    EXPECT_TRUE(module->FloorCashes().empty()) << "still jumping: not collectable yet";
    Run(1);
    ASSERT_EQ(module->FloorCashes().size(), 1u);
    gm->FireCollectAllCashPiles();
    EXPECT_EQ(gm->Model->Cash, 100 + 9 + 4 + 25);
    // Two entries only: the empty pile logs nothing, and the floor note's 25 reaches the wallet
    // without being logged as an earning.
    EXPECT_EQ(earned, (std::vector<int>{9, 4}));
    EXPECT_TRUE(module->FloorCashes().empty());
}

TEST_F(CashModuleTest, AFloorNoteIsPickedUpOnlyNearTheEndOfItsJump) {
    StartModule();
    // The player already stands where the note will land, so it is the progress of the jump, not
    // the distance, that holds the pickup back at 0.9 s.
    player.position = {1, 0, 0};
    module->CashFlyToFloor({0, 0, 0}, {1, 0, 0}, 7);
    Run(0.9);
    EXPECT_EQ(gm->Model->Cash, 100);
    Run(0.3);
    EXPECT_EQ(gm->Model->Cash, 107);
}

TEST_F(CashModuleTest, APaymentShowsTwoNotesAndTheSecondNeverComesOnceTheLevelIsGone) {
    StartModule();
    player.position = {0, 0, 0};
    gm->FireFlyToRemoveCash({3, 0, 0});
    // The first note is made within the call itself; the second follows after a short delay, less
    // than 0.2 s.
    EXPECT_EQ(module->LiveNotes(), 1u);
    Run(0.2);
    EXPECT_EQ(module->LiveNotes(), 2u);
    Run(1);
    EXPECT_EQ(module->LiveNotes(), 0u);

    // The level ends between the two notes: the pending note is never made.
    gm->FireFlyToRemoveCash({3, 0, 0});
    module->Dispose();
    module.reset();
    Run(0.5);
    // With the module gone, the pool is asked instead: 0 means that the first note was handed back
    // in mid-flight and that the delayed call made no second one.
    EXPECT_EQ(pools[0]->CountInstances(), 0);
}

}  // namespace
