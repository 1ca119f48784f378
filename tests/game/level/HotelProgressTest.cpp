// Hotel progress: the level view's budget per level, and the progress module raising the world's
// level one step per grant when the budget is reached, never past the number of areas + 1.
#include <gtest/gtest.h>

#include "game/level/places/LevelView.h"
#include "game/level/places/modules/UISpritesModule.h"
#include "platform/engine/GameObject.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;

namespace {

class HotelProgressTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        level = Platform::GameObject::Create("Level")->AddComponent<LevelView>();
        context->Install(level);
        module = std::make_unique<UISpritesModule>(nullptr);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
    }
    void TearDown() override {
        module->Dispose();
        module.reset();
        Platform::Object::DestroyImmediate(level->gameObject());
        LevelFixture::TearDown();
    }
    void Grant(int points) {
        gm->FireAddGameProgress({}, points, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    }

    LevelView* level = nullptr;
    std::unique_ptr<UISpritesModule> module;
};

TEST(LevelViewBudget, SumsTheLevelsUpToTheOneAskedAndRefusesCallerErrors) {
    auto* view = Platform::GameObject::Create("L")->AddComponent<LevelView>();
    for (int a : {1, 2, 3}) view->AddLvl(a);
    view->AddReward(1, 10);
    view->AddReward(2, 20);
    view->AddReward(3, 30);
    EXPECT_EQ(view->MaxProgress(0), 0);
    EXPECT_EQ(view->MaxProgress(2), 30);
    EXPECT_EQ(view->MaxProgress(7), 60);
    EXPECT_EQ(view->MaxLevels(), 4);
    EXPECT_THROW(view->AddLvl(2), std::invalid_argument);
    EXPECT_THROW(view->AddReward(9, 1), std::out_of_range);
    Platform::Object::DestroyImmediate(view->gameObject());
}

TEST_F(HotelProgressTest, OneLevelPerGrantAndNeverPastTheAreasPlusOne) {
    level->AddLvl(1);
    level->AddLvl(2);
    level->AddReward(1, 100);
    level->AddReward(2, 200);
    std::vector<int> levels;
    auto onLevel = Platform::Delegate<void(int)>([&](int l) { levels.push_back(l); });
    gm->LEVEL_CHANGED() += onLevel;
    Grant(90);
    EXPECT_EQ(gm->Model->LoadLvl(), 1);
    Grant(310);  // 400: covers levels 1 and 2, but one level a grant
    EXPECT_EQ(gm->Model->LoadLvl(), 2);
    Grant(1);
    EXPECT_EQ(gm->Model->LoadLvl(), 3);
    Grant(1000);
    EXPECT_EQ(gm->Model->LoadLvl(), 3) << "two areas: at most level 3";
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(gm->Model->LoadProgress(), 1401);
    Grant(0);
    Grant(-5);
    EXPECT_EQ(gm->Model->LoadProgress(), 1401) << "nothing for nothing";
    gm->LEVEL_CHANGED() -= onLevel;
}

TEST_F(HotelProgressTest, ProgressNeverWraps) {
    level->AddLvl(1);
    gm->Model->SaveProgress(std::numeric_limits<int>::max() - 1);
    Grant(50);
    EXPECT_EQ(gm->Model->LoadProgress(), std::numeric_limits<int>::max());
}

}  // namespace
