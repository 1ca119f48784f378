#pragma once
// What the tests of the game screen and the level's HUD set up alike: the shipped content with a
// fresh in-memory store, and the game screen built from its shipped template, either on an object
// of its own or as the scene holds it (a view manager listing the "GamePlay" view); the game
// screens' root with its camera rig; a level on the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace GameScreenTest {

// The shipped content and a fresh store for the test; the store goes and the previous content
// folder comes back after the test's own tear-down.
class ShippedContentFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(MOORVALE_SOURCE_DIR "/content");
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    }
    void TearDown() override {
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }

private:
    std::filesystem::path _content;
};

// The shipped content and a level's clock, registry and places' context, which the test fills.
class ShippedLevelFixture : public ShippedContentFixture {
protected:
    // One frame of the engine (tweens, the camera) and of the level clock.
    void Frame() {
        Frames(1);
        now += Platform::Time::deltaTime();
        timer.Update();
        timer.LateUpdate();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += Platform::Time::deltaTime()) Frame();
    }

    double now = 0;
    Game::Core::Timer timer{[this] { return now; }};
    Game::Config::GameConfig config;
    std::shared_ptr<Game::GameManager> gm;
    std::unique_ptr<Injection::Context> context;
};

// The game screen on an object of its own, set up for the level.
inline Game::UI::UIGameView* MakeGameScreen(Game::GameManager* gm) {
    auto* go = Platform::GameObject::Create("GamePlay");
    go->SetActive(false);
    auto* screen = go->AddComponent<Game::UI::UIGameView>();
    screen->SetScreenTemplate(Platform::TemplateRef("Prefab/UI/GameScreen"));
    go->SetActive(true);
    screen->SetGameManager(gm);
    screen->SetUp();
    return screen;
}

struct ScreenInViewManager {
    Platform::GameObject* views = nullptr;
    Game::UI::UIGameView* screen = nullptr;
};

// The game screen's view controller as the start-up scene sets it: shown and hidden at once, its
// object off while hidden.
inline nlohmann::json GameScreenController() {
    return {{"type", "UIViewController"},
            {"fields",
             {{"ViewName", "GamePlay"},
              {"DeactiveObjectWhenHide", true},
              {"ShowBehavior", {{"InstantAnimation", true}}},
              {"HideBehavior", {{"InstantAnimation", true}}}}}};
}

// The screen as the scene holds it, set up for the level; none (with a test failure) when the
// template does not build.
inline ScreenInViewManager MakeGameScreenInViewManager(Game::GameManager* gm) {
    const nlohmann::json doc = {
        {"root",
         {{"name", "Views"},
          {"components", {{{"type", "UIViewManager"}}, {{"type", "UIGameViewManager"}}}},
          {"children",
           {{{"name", "GamePlay"},
             {"components",
              {GameScreenController(),
               {{"type", "UIGameView"}, {"id", 3}, {"fields", {{"_screen", "Prefab/UI/GameScreen"}}}}}}}}}}}};
    auto tmpl = Platform::Template::FromJson(doc, "views");
    EXPECT_TRUE(tmpl);
    if (!tmpl) return {};
    ScreenInViewManager built;
    built.views = Platform::Object::Instantiate(*tmpl);
    built.screen =
        built.views->transform()->Find("GamePlay")->gameObject()->GetComponent<Game::UI::UIGameView>();
    EXPECT_NE(built.screen, nullptr);
    if (!built.screen) return built;
    built.screen->SetGameManager(gm);
    built.screen->SetUp();
    return built;
}

struct GameRoot {
    Game::UI::GameView* gameView = nullptr;
    Game::Level::CameraController* camera = nullptr;
    Platform::Transform* player = nullptr;
    bool createdHeld = false;  // the rig came up with its pans and zooms paused
};

// The rig's camera (id 4), 8 up and 20 behind it.
inline constexpr const char* kRigCamera =
    R"({"name": "Camera", "position": [0, 8, -20], "components": [{"type": "Camera", "id": 4}]})";

// The game screens' root as the start-up scene holds it, past the splash screen: the joystick and
// the camera rig holding rigChild (the camera with id 4, or a node above it), which follows a
// player object of its own, with pans and zooms let go. None (with a test failure) when it does
// not build.
inline GameRoot MakeGameRoot(const char* rigChild = kRigCamera) {
    using Game::Level::CameraController;
    CameraController::pausePan = CameraController::pauseZoom = false;
    Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
    auto nodes = nlohmann::json::parse(R"([{"name": "GameStart",
        "components": [{"type": "GameView", "fields": {"Joystick": {"ref": 2}, "CameraController": {"ref": 3}}}],
        "children": [{"name": "Joystick", "components": [{"type": "Joystick", "id": 2}]},
                     {"name": "Rig", "components": [{"type": "CameraController", "id": 3,
                                                     "fields": {"_camera": {"ref": 4}}}],
                      "children": []}]}])");
    nodes[0]["children"][1]["children"].push_back(nlohmann::json::parse(rigChild));
    auto roots = Platform::HierarchyBuilder::Build(nodes, {});
    EXPECT_EQ(roots.size(), 1u);
    if (roots.size() != 1) return {};
    GameRoot root;
    root.gameView = roots[0]->GetComponent<Game::UI::GameView>();
    root.camera = root.gameView ? root.gameView->CameraController() : nullptr;
    EXPECT_NE(root.camera, nullptr);
    if (!root.camera) return root;
    root.createdHeld = CameraController::pausePan && CameraController::pauseZoom;
    CameraController::pausePan = CameraController::pauseZoom = false;
    root.player = Platform::GameObject::Create("Player")->transform();
    root.camera->SetPlayerTarget(root.player);
    return root;
}

}  // namespace GameScreenTest
