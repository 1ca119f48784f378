// The player's mount: the table row of the chosen index decides the mount, the pool gives its
// model, and an index without a row (or without a model) leaves the player on foot.
#include <gtest/gtest.h>

#include "game/core/config/ConfigManager.h"
#include "game/hud/GameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "kit/pool/BriskoMultiObjectPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Template.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using Orl::Config::MountType;

std::shared_ptr<const Platform::Template> MountTemplate(const char* name) {
    return Platform::Template::FromJson(
        {{"root",
          {{"name", name},
           {"components", {{{"type", "BriskoMultiObjectPoolItem"}}, {{"type", "MountView"}}}}}}},
        name);
}

class MountTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Platform::Application::ResetForTests();
        Orl::Config::ConfigManager::Init();
        // The player's states look the HUD up when they start.
        context->Install(Platform::GameObject::Create("GameView")->AddComponent<Game::UI::GameView>());
        auto* body = Platform::GameObject::Create("Player");
        view = body->AddComponent<Game::Level::PlayerView>();
        auto* poolObject = Platform::GameObject::Create("Mounts");
        poolObject->transform()->SetParent(body->transform());
        pool = poolObject->AddComponent<Brisko::Utils::BriskoMultiObjectPool>();
        pool->SetContainer(poolObject->transform());
        // Models for rows 0..2 and the premium row; row 3 has no model.
        pool->SetPrefabs({MountTemplate("Skate"), MountTemplate("Unicorn"), MountTemplate("Sleigh")},
                         {{10000, MountTemplate("Premium")}});
    }
    void TearDown() override {
        Orl::Config::ConfigManager::Clear();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    Game::Level::PlayerView* view = nullptr;
    Brisko::Utils::BriskoMultiObjectPool* pool = nullptr;
};

TEST_F(MountTest, TheIndexPicksTheRowAndTheModelAndAMissingRowIsNoMount) {
    Game::Level::PlayerController player(view, *context);
    struct Case {
        int index;
        MountType type;
        bool model;
        float scale;
    } cases[] = {{0, MountType::Skateboard, true, 1.5f},  {1, MountType::Unicorn, true, 1.2f},
                 {2, MountType::XmasSleigh, true, 1.0f},  {10000, MountType::Unicorn, true, 1.2f},
                 {3, MountType::Skateboard, false, 0.0f}, {7, MountType::None, false, 0.0f},
                 {-1, MountType::None, false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        view->mountIdx = c.index;
        EXPECT_EQ(player.GetMountTypeFromIndex(), c.type);
        player.GetBuffedSpeed();
        EXPECT_EQ(view->mountType, c.type);
        auto* mount = view->CurrentMountView();
        ASSERT_EQ(mount != nullptr, c.model);
        if (mount) {
            EXPECT_TRUE(mount->gameObject()->activeSelf());
            EXPECT_FLOAT_EQ(mount->LocalTransform()->localScale().x, c.scale);
        }
        // Only the current model is out of the pool: a buff over a buff swaps the mount.
        int shown = 0;
        for (auto* m : pool->container()->gameObject()->GetComponentsInChildren<Game::Level::MountView>(true))
            shown += m->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.model ? 1 : 0);
        player.BackToNormalSpeed();
        EXPECT_EQ(view->mountType, MountType::None);
        EXPECT_EQ(view->CurrentMountView(), nullptr);
    }
    player.Dispose();
}

}  // namespace

namespace {

// The player as the game makes it: its template carries a model for every row of the mount table.
TEST_F(MountTest, ThePlayerTemplateRidesAVisibleModelForEveryMountRow) {
    auto prefab = Platform::TemplateRef("Prefab/Player").Get();
    ASSERT_TRUE(prefab);
    auto* body = Platform::Object::Instantiate(*prefab);
    ASSERT_NE(body, nullptr);
    auto* player = body->GetComponent<Game::Level::PlayerView>();
    ASSERT_NE(player, nullptr);
    Game::Level::PlayerController controller(player, *context);
    EXPECT_EQ(player->GetMountPoolPrefabCount(), 4);
    for (int index : {0, 1, 2, 3, 10000}) {
        SCOPED_TRACE(index);
        player->mountIdx = index;
        controller.GetBuffedSpeed();
        auto* mount = player->CurrentMountView();
        ASSERT_NE(mount, nullptr) << "every table row has a model";
        EXPECT_TRUE(mount->gameObject()->activeInHierarchy());
        EXPECT_TRUE(mount->transform()->IsChildOf(body->transform())) << "it travels with the player";
        int meshes = 0;
        for (auto* r : mount->gameObject()->GetComponentsInChildren<Platform::MeshRenderer>())
            meshes += r->enabled();
        EXPECT_GT(meshes, 0) << "something to see";
        controller.BackToNormalSpeed();
        EXPECT_FALSE(mount->gameObject()->activeSelf());
    }
    controller.Dispose();
}

}  // namespace
