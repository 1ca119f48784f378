#pragma once
// The camera and shop steps every place takes on its way from hidden to bought: its HUD joins the
// camera's price-ordered pans (and so the compass list) when it comes up for sale or its next level
// comes within reach, and leaves them once bought; the shop keeps the prices on sale. The level's
// camera is the game view's when the caller was given one, else the one the tutorial was set up
// with; a level run without either (headless tools, unit fixtures) skips the camera's part, and
// one without a shop the shop's.
#include "platform/engine/Transform.h"

namespace Game::UI {
class GameView;
}

namespace Game::Level {

class CameraController;
class EntityModel;
class EntityWithHudView;

namespace PlaceCamera {

// The game view's camera (from may be null), else the tutorial's.
CameraController* Camera(const Game::UI::GameView* from = nullptr);
// The transform the camera pans to for a place: its floating HUD (which shrinks and pops back as
// the camera arrives), else the view itself.
Platform::Transform* HudOf(const EntityWithHudView* view);
// Shows the place at its price (a far one is panned to, a near one only joins the compass list).
void Show(Platform::Transform* hud, int price, bool important = false,
          const Game::UI::GameView* from = nullptr);
void Show(const EntityWithHudView* view, int price, bool important = false,
          const Game::UI::GameView* from = nullptr);
// The camera moves on through its pans and back to the player.
void AutoZoomOut(const Game::UI::GameView* from = nullptr);
// Off the compass list (bought or upgraded).
void Leave(Platform::Transform* hud, const Game::UI::GameView* from = nullptr);
void Leave(const EntityWithHudView* view, const Game::UI::GameView* from = nullptr);
// Closer than the user's zoom by zPosDelta more; the camera comes back out on its own when
// isAutoZoomOut is set.
void ZoomIn(bool isAutoZoomOut, float zPosDelta, const Game::UI::GameView* from = nullptr);
// Straight to the place, queued at price 0.
void ForceTo(Platform::Transform* target, bool autoZoomOut, const Game::UI::GameView* from = nullptr);
// The rate the camera follows its targets at from now on (it keeps it for the level).
void SetForceSpeed(int speed, const Game::UI::GameView* from = nullptr);
void ListUnlockPrice(const EntityModel& model, int price);
void UnlistUnlockPrice(const EntityModel& model);

}  // namespace PlaceCamera

}  // namespace Game::Level
