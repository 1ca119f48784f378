#pragma once
// Tweens on engine objects: the target component's instance id is the tween's id and target, and
// the tween stops by itself once the target is destroyed (checked through a weak handle).
//   DOMove(transform, {1, 2, 0}, 0.5f)->SetEase(Ease::OutBack);
//   DOKill(transform);
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/tween/TweenManager.h"

namespace Platform {
class Object;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace Platform::Tweening {

TweenerPtr<Vector3> DOMove(Transform* t, Vector3 end, float duration);
TweenerPtr<Vector3> DOLocalMove(Transform* t, Vector3 end, float duration);
TweenerPtr<float> DOMoveX(Transform* t, float end, float duration);
TweenerPtr<float> DOMoveY(Transform* t, float end, float duration);
TweenerPtr<float> DOLocalMoveY(Transform* t, float end, float duration);
TweenerPtr<float> DOLocalMoveZ(Transform* t, float end, float duration);
TweenerPtr<Vector3> DOScale(Transform* t, Vector3 end, float duration);
TweenerPtr<Vector3> DOScale(Transform* t, float end, float duration);
// Euler angles in degrees, world or local.
TweenerPtr<Vector3> DORotate(Transform* t, Vector3 endEuler, float duration);
TweenerPtr<Vector3> DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
TweenerPtr<Vector3> DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                 float elasticity = 1);
TweenerPtr<Vector3> DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1);
TweenerPtr<Vector3> DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1);
TweenerPtr<Vector3> DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);
TweenerPtr<Vector3> DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
TweenerPtr<Vector3> DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);
// Arcs of jumpPower height (world y) on the way to end.
TweenerPtr<Vector3> DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
TweenerPtr<Vector3> DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

TweenerPtr<Vector2> DOAnchorPos(UI::RectTransform* rt, Vector2 end, float duration);
TweenerPtr<float> DOAnchorPosX(UI::RectTransform* rt, float end, float duration);
TweenerPtr<float> DOAnchorPosY(UI::RectTransform* rt, float end, float duration);
TweenerPtr<Vector2> DOSizeDelta(UI::RectTransform* rt, Vector2 end, float duration);
TweenerPtr<Vector2> DOJumpAnchorPos(UI::RectTransform* rt, Vector2 end, float jumpPower, int numJumps,
                                    float duration);

TweenerPtr<float> DOFade(UI::Graphic* g, float endAlpha, float duration);  // images and texts
TweenerPtr<float> DOFade(UI::CanvasGroup* g, float endAlpha, float duration);
TweenerPtr<Color> DOColor(UI::Graphic* g, Color end, float duration);
TweenerPtr<float> DOFillAmount(UI::Image* image, float end, float duration);
// Types the text out over the duration (rich-text tags kept whole).
TextTweenerPtr DOText(UI::Text* text, std::string end, float duration);

// Kills the tweens of an object (by its instance id as target and id); returns how many.
int DOKill(const Object* target, bool complete = false);
int DOComplete(const Object* target);
bool IsTweening(const Object* target);

}  // namespace Platform::Tweening
