#include "game/level/places/entities/PlaceCamera.h"

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/shop/ShopIAPController.h"

namespace Game::Level::PlaceCamera {

CameraController* Camera() {
    using Game::UI::TutorialCtl;
    return TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
}

Platform::Transform* HudOf(const EntityWithHudView* view) {
    if (!view) return nullptr;
    if (auto* hud = view->HudView()) return hud->transform();
    return view->transform();
}

void Show(Platform::Transform* hud, int price, bool important) {
    auto* camera = Camera();
    if (camera && hud) camera->SetTarget(hud, price, important);
}

void Show(const EntityWithHudView* view, int price, bool important) {
    Show(HudOf(view), price, important);
}

void AutoZoomOut() {
    if (auto* camera = Camera()) camera->SetAutoZoomOut(true);
}

void Leave(Platform::Transform* hud) {
    auto* camera = Camera();
    if (camera && hud) camera->RemoveTargetFromListCompass(hud);
}

void Leave(const EntityWithHudView* view) {
    Leave(HudOf(view));
}

void ZoomIn(bool isAutoZoomOut, float zPosDelta) {
    if (auto* camera = Camera()) camera->ZoomIn(isAutoZoomOut, zPosDelta);
}

void ForceTo(Platform::Transform* target, bool autoZoomOut) {
    auto* camera = Camera();
    if (camera && target) camera->ForceGoToTarget(target, autoZoomOut);
}

void ListUnlockPrice(const EntityModel& model, int price) {
    using Game::Shop::ShopIAPController;
    if (ShopIAPController::IsInstanceValid())
        ShopIAPController::Instance()->AddListVisibleUnlockHud(model, price);
}

void UnlistUnlockPrice(const EntityModel& model) {
    using Game::Shop::ShopIAPController;
    if (ShopIAPController::IsInstanceValid())
        ShopIAPController::Instance()->RemoveListVisibleUnlockHud(model);
}

}  // namespace Game::Level::PlaceCamera
