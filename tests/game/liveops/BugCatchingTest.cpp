// The live event's bugs in a level: built from the shipped bug templates, sprayed at the 0.2 s
// tick while the player stands within reach with poison, caught by the eighteenth spray in a row
// (a point booked, a poison spent), back eleven seconds later; a bug of a locked area waits for
// exactly that area; views with bad data are refused and stay hidden.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/util/OrlUtil.h"
#include "game/level/places/areas/AreaController.h"
#include "game/liveops/BugController.h"
#include "game/liveops/BugFlyState.h"
#include "game/liveops/BugView.h"
#include "game/liveops/ConfigLiveOpsAssets.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/LiveOpsModule.h"
#include "game/liveops/LiveOpsModuleView.h"
#include "kit/core/seams/Seam.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using Game::Level::AreaController;
using Game::Level::IPlayerBuffs;
using Game::LiveOps::BugController;
using Game::LiveOps::BugFlyState;
using Game::LiveOps::BugView;
using Game::LiveOps::LiveOpsManager;

namespace {

struct StandIn : IPlayerBuffs {
    Platform::Vector3 at{};
    Platform::Vector3 GetPlayerPosition() const override { return at; }
    int GetRemainBuffTime() const override { return 0; }
    void SetRemainBuffTime(int) override {}
    int GetRemainBuffCarryTime() const override { return 0; }
    void GetBuffedSpeedUnicornOnly() override {}
};

class BugCatchingTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Needs the base SetUp to have run, since gm comes from there. The lambda looks gm up on
        // each call instead of keeping a copy of the pointer.
        Orl::OrlUtil::Level.Override(SeamFakes::Level([this] { return gm.get(); }));
        gm->Player.SetBuffs(&player);
        area1.Number = 1;
        // Area 1 starts open while area 2 is left unpurchased; the locked-area test relies on that
        // difference.
        area1.Model.IsPurchased = true;
        area2.Number = 2;
        gm->Areas = {&area1, &area2};
        managerObject = Platform::GameObject::Create("LiveOps");
        manager = managerObject->AddComponent<LiveOpsManager>();
        manager->UpdateLiveOps(true, *Game::LiveOps::KnownLiveOpsAssets(Game::LiveOps::LiveOpsMascot::Xmas));
        gm->Model->SavePoisonCount(2);
    }
    // The module goes first because it was built on a view that belongs to the level destroyed
    // next. The area list is emptied because it points at members of this fixture, which the base
    // class does not own.
    void TearDown() override {
        if (module) module->Dispose();
        module.reset();
        if (level) Platform::Object::DestroyImmediate(level);
        gm->Areas.clear();
        Platform::Object::DestroyImmediate(managerObject);
        Dask::Utils::ManualSingletons::ResetAllForTests();
        Orl::OrlUtil::Level.Reset();
        LevelFixture::TearDown();
    }
    // The module over a level holding the given bug templates.
    void Build(std::initializer_list<const char*> templates) {
        level = Platform::GameObject::Create("Level");
        auto* view = level->AddComponent<Game::LiveOps::LiveOpsModuleView>();
        for (const char* path : templates) {
            auto t = Platform::Template::Load(path);
            ASSERT_TRUE(t) << path;
            Platform::Object::Instantiate(*t, level->transform());
        }
        // Init runs once the templates hang under the level, and injection comes before
        // Initialize, which is the step that fills Bugs().
        view->Init();
        module = std::make_unique<Game::LiveOps::LiveOpsModule>(view);
        Injection::Injector(*context).Inject(module.get());
        module->Initialize();
    }
    // Frames a hair over 0.2 s (one spray tick each, whatever the rounding); the bugs stay where
    // they are so that reach is kept.
    void Ticks(int n) {
        // The surplus stays tiny: 18 frames overshoot by 0.0018 s and 55 by 0.0055 s, so no extra
        // tick slips in.
        for (int i = 0; i < n; ++i) {
            Frame(0.2001);
            for (auto& bug : module->Bugs())
                if (auto* agent = bug->View()->Agent()) agent->ResetPath();
        }
    }
    // The straight-line distance is about 3.52, more than the 3.2 that another test counts as out
    // of reach, so the bug is sprayed only if height is ignored. The position is read once; a bug
    // that moved afterwards could leave reach.
    void StandAt(BugController* bug) { player.at = bug->BugPosition() + Platform::Vector3{0, 2, 2.9f}; }

    StandIn player;
    AreaController area1, area2;
    Platform::GameObject* managerObject = nullptr;
    LiveOpsManager* manager = nullptr;
    Platform::GameObject* level = nullptr;
    std::unique_ptr<Game::LiveOps::LiveOpsModule> module;
};

TEST_F(BugCatchingTest, EighteenSpraysInARowCatchABugThatComesBackElevenSecondsLater) {
    Build({"Prefab/Moorvale1/Bug1"});
    ASSERT_EQ(module->Bugs().size(), 1u);
    auto* bug = module->Bugs()[0].get();
    ASSERT_TRUE(bug->IsBugFlyState());
    int heard = 0;
    manager->ON_BUG_CAPTURED() += [&heard](int n) { heard += n; };

    StandAt(bug);  // 2.9 away on the ground, 2 above: height is not reach
    Ticks(17);
    EXPECT_TRUE(bug->IsBugFlyState()) << "17 sprays leave a little catching time";
    // Each spray takes 0.2 off the 3.5 s of catching time: 17 sprays remove 3.4 and leave 0.1, and
    // the eighteenth uses that up.
    EXPECT_NEAR(bug->Model().Duration, 0.1f, 1e-3);
    Ticks(1);
    EXPECT_FALSE(bug->IsBugFlyState());
    EXPECT_FALSE(bug->View()->gameObject()->activeSelf());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(manager->CleanPoint(), 1);
    EXPECT_EQ(gm->Model->LoadPoisonCount(), 1);

    // One poison is left, so the player must be far off when the bug returns; otherwise new sprays
    // would lower the full 3.5 checked at the end.
    player.at = {-30, 0, -30};
    Ticks(5 * 10);  // ten seconds
    EXPECT_FALSE(bug->IsBugFlyState());
    Ticks(5);
    EXPECT_TRUE(bug->IsBugFlyState()) << "the eleventh second brings it back";
    EXPECT_FLOAT_EQ(bug->Model().Duration, 3.5f);
}

TEST_F(BugCatchingTest, WalkingAwayGivesTheCatchingTimeBackAndNoPoisonSpraysNothing) {
    Build({"Prefab/Moorvale1/Bug1"});
    auto* bug = module->Bugs()[0].get();
    int near = 0, far = 0;
    manager->ON_NEAR_BUG() += [&](bool n) { (n ? near : far) += 1; };
    StandAt(bug);
    // Ten sprays take 2.0 off and leave about 1.5, so the bug is partly worn down but not caught
    // when the player walks away.
    Ticks(10);
    EXPECT_LT(bug->Model().Duration, 3.5f);
    player.at = bug->BugPosition() + Platform::Vector3{0, 0, 3.2f};
    Ticks(10);  // two one-second ticks
    EXPECT_FLOAT_EQ(bug->Model().Duration, 3.5f);
    EXPECT_GT(far, 0);

    // With poison, 25 ticks would be well past the 18 a catch needs, so only the empty stock can
    // keep the bug flying. The near count restarts to show one report per tick.
    gm->Model->SavePoisonCount(0);
    StandAt(bug);
    near = 0;
    Ticks(25);
    EXPECT_TRUE(bug->IsBugFlyState());
    EXPECT_EQ(manager->CleanPoint(), 0);
    EXPECT_EQ(near, 25) << "the bug is still reported in reach";
}

TEST_F(BugCatchingTest, ABugOfALockedAreaWaitsForExactlyThatArea) {
    Build({"Prefab/Moorvale1/Bug3"});  // area 2
    auto* bug = module->Bugs()[0].get();
    EXPECT_FALSE(bug->IsBugFlyState());
    // Area 1 was already open, so what matters here is its purchase event, which must not release
    // a bug bound to area 2. The flag is set before the event so that listeners find the area
    // purchased.
    area1.Model.IsPurchased = true;
    gm->FireAreaPurchased(&area1);
    EXPECT_FALSE(bug->IsBugFlyState());
    area2.Model.IsPurchased = true;
    gm->FireAreaPurchased(&area2);
    EXPECT_TRUE(bug->IsBugFlyState());
}

TEST_F(BugCatchingTest, DestinationsStayOnTheGridAndNeverRepeatThePoint) {
    Build({"Prefab/Moorvale1/Bug2"});
    auto* bug = module->Bugs()[0].get();
    auto* fly = dynamic_cast<BugFlyState*>(bug->CurrentState());
    ASSERT_NE(fly, nullptr);
    const int rows = static_cast<int>(bug->GridVertices().size());
    const int columns = static_cast<int>(bug->GridVertices()[0].size());
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    for (int i = 0; i < 500; ++i) {
        // Taken by value before the pick, so it still holds the old point afterwards. Each of the
        // 500 picks starts from the point the last one chose.
        const auto before = fly->CurrentGridPos();
        fly->ChooseDestination();
        const auto [r, c] = fly->CurrentGridPos();
        ASSERT_NE(fly->CurrentGridPos(), before);
        ASSERT_TRUE(r >= 0 && r < rows && c >= 0 && c < columns);
        ASSERT_LE(std::abs(r - before.first), 4);
        ASSERT_LE(std::abs(c - before.second), 4);
    }
}

TEST_F(BugCatchingTest, ViewsWithBadDataAreLoggedAndLeftHidden) {
    LevelTest::LogCapture log;
    // Assembled without Build because the views have to be spoiled between instantiating them and
    // Init.
    level = Platform::GameObject::Create("Level");
    auto* holder = level->AddComponent<Game::LiveOps::LiveOpsModuleView>();
    auto t = Platform::Template::Load("Prefab/Moorvale1/Bug1");
    ASSERT_TRUE(t);
    struct Bad {
        const char* what;
        int area;
        float side;
    };
    // Each case breaks one thing only: the bad areas keep a side of 3, and the short side of 0.5
    // goes with area 1, which exists and is open.
    const Bad cases[] = {
        {"an area the level lacks", 9, 3}, {"area 0", 0, 3}, {"a patch under a unit", 1, 0.5f}};
    std::vector<BugView*> views;
    for (const auto& c : cases) {
        auto* go = Platform::Object::Instantiate(*t, level->transform());
        auto* v = go->GetComponentInChildren<BugView>(true);
        v->_area = c.area;
        // Puts the second spawn point straight along z from the first, so c.side alone sets the
        // length of the patch.
        v->_lstSpawnPos[1].Get()->SetPosition(v->_lstSpawnPos[0].Get()->position() +
                                              Platform::Vector3{0, 0, c.side});
        views.push_back(v);
    }
    holder->Init();
    module = std::make_unique<Game::LiveOps::LiveOpsModule>(holder);
    Injection::Injector(*context).Inject(module.get());
    module->Initialize();
    EXPECT_TRUE(module->Bugs().empty());
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_FALSE(views[i]->gameObject()->activeSelf()) << cases[i].what;
    EXPECT_TRUE(log.Has("is left hidden"));
    Ticks(10);  // nothing sprays, nothing divides
}

}  // namespace
