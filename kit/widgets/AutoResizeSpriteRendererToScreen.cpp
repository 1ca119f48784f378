/*
 * Update runs Fit on every frame while _autoFit is set, and the AutoFit routine runs the same Fit
 * on a timer. Fit first moves the sprite, then compares the camera's orthographic size and the
 * picture with those it last used, and rescales only when one of them has changed.
 */
#include "kit/widgets/AutoResizeSpriteRendererToScreen.h"

#include "kit/utils/ZoUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/SystemInfo.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(AutoResizeSpriteRendererToScreen);

void AutoResizeSpriteRendererToScreen::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_cam", _cam)
        .Field("_sprRenderer", _sprRenderer)
        .Field("_fitWidth", _fitWidth)
        .Field("_fitHeight", _fitHeight)
        .Field("_loopTime", _loopTime)
        .Field("_followCamera", _followCamera)
        .Field("_autoFit", _autoFit);
}

void AutoResizeSpriteRendererToScreen::Update() {
    if (_autoFit) Fit();
}

Platform::Async::Routine AutoResizeSpriteRendererToScreen::AutoFit() {
    while (true) {
        Fit();
        co_await Platform::Async::WaitForSeconds(_loopTime);
    }
}

void AutoResizeSpriteRendererToScreen::Fit() {
    Platform::Camera* cam = _cam.Get();
    Platform::SpriteRenderer* spr = _sprRenderer.Get();
    if (!cam || !spr) return;
    Platform::Transform* t = spr->transform();
    // Done before the early return below, so the sprite keeps following while its scale needs no
    // change.
    if (_followCamera && t->position() != cam->transform()->position())
        t->SetPosition(cam->transform()->position());

    const float o = cam->orthographicSize();
    const auto sprite = spr->image();
    if (ZoUtils::IsEqualFloat(o, _lastOrthographicSize, 0.01f) && sprite == _lastSprite) return;
    _lastOrthographicSize = o;
    _lastSprite = sprite;

    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    const Platform::Vector2 extents = spr->size() * 0.5f;
    Platform::Vector3 scale = t->localScale();
    // A sprite without a picture, or no screen yet, has nothing to fit to (the scale would be infinite).
    if (_fitWidth && extents.x > 0 && h > 0) {
        // The view is 2 * o high and w / h times that wide. With o = 5, a 1920 by 1080 screen and
        // a sprite 4 wide, 17.78 / 4 gives a scale of about 4.44.
        scale.x = (2 * o / h * w) / (2 * extents.x);
        scale.z = 0;
    }
    if (_fitHeight && extents.y > 0) {
        scale.y = 2 * o / (2 * extents.y);
        scale.z = 0;
    }
    t->SetLocalScale(scale);
}

}  // namespace Brisko::Utils
