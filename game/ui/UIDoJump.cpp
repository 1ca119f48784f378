/*
 * Runs one icon's flight as a chain of tweens: Play draws the times and radius and starts the
 * pop-out, and the end of the pop-out starts the fly-in with its fade. The callbacks run after
 * Play has returned, so they hold handles and check them again before use. The drawn values stay
 * in the fields, where the second stage and the getters for the last flight read them.
 */
#include "game/ui/UIDoJump.h"

#include "game/core/data/EnumInfo.h"
#include "game/hud/TutorialCtl.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(UIDoJump);

namespace tw = Platform::Tweening;

void UIDoJump::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rTrans", _rTrans).Field("_uiIcon", _uiIcon).Field("_popOutDuration", _popOutDuration);
    v.Field("_flyInDuration", _flyInDuration)
        .Field("_popOutSize", _popOutSize)
        .Field("_flyInSize", _flyInSize);
    v.Field("_popOutRadius", _popOutRadius).Field("_popOutEase", _popOutEase).Field("_flyInEase", _flyInEase);
    v.Field("_inactiveAfterPlay", _inactiveAfterPlay);
}

void UIDoJump::Awake() {
    if (!_rTrans.Get()) _rTrans = GetComponent<Platform::UI::RectTransform>();
    if (!_uiIcon.Get()) _uiIcon = GetComponent<UIIcon>();
}

namespace {
// The level camera's field of view over the one the radius was authored for.
float FieldOfViewFactor() {
    // Without a level camera the factor is 1. At a field of view of 35 it is 0.5, so the default
    // radius of 0.3 becomes 0.15.
    if (!TutorialCtl::IsInstanceValid()) return 1;
    auto* controller = TutorialCtl::Instance()->CameraController();
    auto* camera = controller ? controller->Camera() : nullptr;
    return camera ? camera->fieldOfView() / 70.0f : 1;
}
}  // namespace

void UIDoJump::Play(const PathSetting& path, std::optional<JumpSetting> jump) {
    auto* from = path.From.Get();
    auto* to = path.To.Get();
    auto* rt = _rTrans.Get();
    // With either end missing nothing starts, and OnComplete does not run.
    if (!from || !to || !rt) return;
    if (auto* icon = _uiIcon.Get()) icon->Setup(path.Info.Id, path.Info.Type, true, false);
    const JumpSetting s = jump.value_or(JumpSetting{});
    const float radius = s.PopOutRadius * FieldOfViewFactor();
    // Each draw lies between half the setting and the whole, so icons started together spread out:
    // 0.6 seconds gives 0.3 to 0.6. The setting must stay the upper bound, because UIDoJumpManager
    // waits for just that long.
    _popOutDuration = Platform::Random::Range(0.5f * s.PopOutDuration, s.PopOutDuration);
    _flyInDuration = Platform::Random::Range(0.5f * s.FlyInDuration, s.FlyInDuration);
    _popOutRadius = Platform::Random::Range(0.5f * radius, radius);
    _popOutSize = s.PopOutSize;
    _flyInSize = s.FlyInSize;
    _popOutEase = s.PopOutEase;
    _flyInEase = s.FlyInEase;

    const Platform::Vector3 start = from->position();
    // Placed before it is switched on, so a reused icon does not show at its last position.
    rt->SetPosition(start);
    gameObject()->SetActive(true);
    // The drawn radius is only the limit here; the point can fall anywhere inside the disc.
    const Platform::Vector2 disc = Platform::Random::insideUnitCircle() * _popOutRadius;
    const Platform::Vector3 popOut{start.x + disc.x, start.y + disc.y, start.z};
    // Where the target is now; a target that moves later is not followed.
    const Platform::Vector3 arrival = to->position();
    Platform::UI::Image* image = _uiIcon.Get() ? _uiIcon.Get()->ImgIcon() : nullptr;
    Platform::Handle<Platform::UI::Image> img(image);
    Platform::Handle<UIDoJump> self(this);

    tw::DOScale(rt, _popOutSize, _popOutDuration)->SetEase(_popOutEase);
    tw::DOMove(rt, popOut, _popOutDuration)->SetEase(_popOutEase).OnComplete([self, arrival, img] {
        auto* me = self.Get();
        if (!me || !me->_rTrans.Get()) return;
        auto* t = me->_rTrans.Get();
        const float flyIn = me->_flyInDuration;
        tw::DOScale(t, me->_flyInSize, flyIn)->SetEase(me->_flyInEase);
        if (auto* i = img.Get())
            tw::DOFade(i, 0, flyIn)->SetEase(tw::Ease::InExpo).OnComplete([img] {
                // Ready for the next flight.
                if (auto* i2 = img.Get()) {
                    auto c = i2->color();
                    c.a = 1;
                    i2->SetColor(c);
                }
            });
        // Move, scale and fade share one duration and end together. The callback comes last, after
        // the object is switched off, and nothing touches the icon after it.
        tw::DOMove(t, arrival, flyIn)->SetEase(me->_flyInEase).OnComplete([self] {
            auto* m = self.Get();
            if (!m) return;
            if (m->_inactiveAfterPlay) m->gameObject()->SetActive(false);
            if (m->OnComplete) m->OnComplete();
        });
    });
}

}  // namespace Game::UI
