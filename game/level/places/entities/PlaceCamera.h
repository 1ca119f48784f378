#pragma once
// The camera and shop steps every place takes on its way from hidden to bought: its HUD joins the
// camera's price-ordered pans (and so the compass list) when it comes up for sale or its next level
// comes within reach, and leaves them once bought; the shop keeps the prices on sale. The level's
// camera is the one the tutorial was set up with; a level run without one (headless tools, unit
// fixtures) skips the camera's part, and one without a shop the shop's.
#include "platform/engine/Transform.h"

namespace Game::Level {

class CameraController;
class EntityModel;
class EntityWithHudView;

namespace PlaceCamera {

CameraController* Camera();
// The transform the camera pans to for a place: its floating HUD (which shrinks and pops back as
// the camera arrives), else the view itself.
Platform::Transform* HudOf(const EntityWithHudView* view);
// Shows the place at its price (a far one is panned to, a near one only joins the compass list).
void Show(Platform::Transform* hud, int price, bool important = false);
void Show(const EntityWithHudView* view, int price, bool important = false);
// The camera moves on through its pans and back to the player.
void AutoZoomOut();
// Off the compass list (bought or upgraded).
void Leave(Platform::Transform* hud);
void Leave(const EntityWithHudView* view);
// Closer than the user's zoom by zPosDelta more; the camera comes back out on its own when
// isAutoZoomOut is set.
void ZoomIn(bool isAutoZoomOut, float zPosDelta);
// Straight to the place, queued at price 0.
void ForceTo(Platform::Transform* target, bool autoZoomOut);
void ListUnlockPrice(const EntityModel& model, int price);
void UnlistUnlockPrice(const EntityModel& model);

}  // namespace PlaceCamera

}  // namespace Game::Level
