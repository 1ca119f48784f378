#pragma once
// What the popups and flying icons find of a level in their tests: the main camera hanging below
// its rig (the rig carries the controller), and the pool of icons that fly to the HUD.
#include <optional>

#include "game/level/characters/CameraController.h"
#include "kit/pool/BriskoObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace UITest {

// The level camera hangs below its rig, which carries the controller.
inline Platform::GameObject* UnderRig(Platform::GameObject* cameraObject) {
    auto* rig = Platform::GameObject::Create("CameraRig");
    cameraObject->transform()->SetParent(rig->transform());
    return rig;
}

struct LevelCamera {
    Platform::Camera* camera = nullptr;
    Game::Level::CameraController* controller = nullptr;
};

// "MainCamera" below a rig with the controller. A new controller holds pan and zoom until its level
// begins; callers that want them free say so.
inline LevelCamera CreateLevelCamera(std::optional<float> fieldOfView = std::nullopt) {
    LevelCamera out;
    auto* cameraObject = Platform::GameObject::Create("MainCamera");
    out.camera = cameraObject->AddComponent<Platform::Camera>();
    if (fieldOfView) out.camera->SetFieldOfView(*fieldOfView);
    out.controller = UnderRig(cameraObject)->AddComponent<Game::Level::CameraController>();
    return out;
}

inline void FreeLevelCamera() {
    Game::Level::CameraController::pausePan = Game::Level::CameraController::pauseZoom = false;
}

// A pool of icons that fly from a popup or the world to the HUD's counters.
inline Brisko::Utils::BriskoObjectPool* CreateFlyingIconPool() {
    auto* poolObject = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Icons");
    auto* pool = poolObject->AddComponent<Brisko::Utils::BriskoObjectPool>();
    pool->SetContainer(poolObject->transform());
    pool->SetPrefab(Platform::Template::FromJson(
        {{"root",
          {{"name", "Icon"},
           {"transform", "RectTransform"},
           {"components", {{{"type", "BriskoObjectPoolItem"}}, {{"type", "UIDoJump"}}}}}}},
        "Icon"));
    return pool;
}

}  // namespace UITest
