/*
 * Forwards a place's camera and shop requests to whichever controllers exist, and drops them
 * quietly when there are none. Each camera call looks its camera up afresh through Camera, so
 * nothing is held between calls. The overloads that take a view turn it into a transform with
 * HudOf and go on to the transform ones. Show and Leave form a pair on the same transform, as do
 * ListUnlockPrice and UnlistUnlockPrice on the same model.
 */
#include "game/level/places/entities/PlaceCamera.h"

#include "game/hud/GameView.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/shop/ShopIAPController.h"

namespace Game::Level::PlaceCamera {

// A game view that has no camera falls through to the tutorial's, just as a null one does. The
// result may be null, so callers check it.
CameraController* Camera(const Game::UI::GameView* from) {
    if (from)
        if (auto* camera = from->CameraController()) return camera;
    using Game::UI::TutorialCtl;
    // The instance is asked for only once it is known to exist.
    return TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
}

// Null comes back only for a null view, and Show and Leave then do nothing.
Platform::Transform* HudOf(const EntityWithHudView* view) {
    if (!view) return nullptr;
    if (auto* hud = view->HudView()) return hud->transform();
    return view->transform();
}

void Show(Platform::Transform* hud, int price, bool important, const Game::UI::GameView* from) {
    auto* camera = Camera(from);
    if (camera && hud) camera->SetTarget(hud, price, important);
}

void Show(const EntityWithHudView* view, int price, bool important, const Game::UI::GameView* from) {
    Show(HudOf(view), price, important, from);
}

void AutoZoomOut(const Game::UI::GameView* from) {
    if (auto* camera = Camera(from)) camera->SetAutoZoomOut(true);
}

void Leave(Platform::Transform* hud, const Game::UI::GameView* from) {
    auto* camera = Camera(from);
    if (camera && hud) camera->RemoveTargetFromListCompass(hud);
}

// The transform is worked out again here, so the view must still give the same HUD as it did at
// Show for the right target to be removed.
void Leave(const EntityWithHudView* view, const Game::UI::GameView* from) {
    Leave(HudOf(view), from);
}

void ZoomIn(bool isAutoZoomOut, float zPosDelta, const Game::UI::GameView* from) {
    if (auto* camera = Camera(from)) camera->ZoomIn(isAutoZoomOut, zPosDelta);
}

void ForceTo(Platform::Transform* target, bool autoZoomOut, const Game::UI::GameView* from) {
    auto* camera = Camera(from);
    if (camera && target) camera->ForceGoToTarget(target, autoZoomOut);
}

void SetForceSpeed(int speed, const Game::UI::GameView* from) {
    if (auto* camera = Camera(from)) camera->SetForceSpeed(speed);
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
