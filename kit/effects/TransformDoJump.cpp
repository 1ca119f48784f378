/*
 * Jumps this object's own transform to a target point and raises an event on landing. The form
 * without arguments reads both transforms' positions once and passes them on, so later movement of
 * either is not followed. All instances share one space converter, which has to be installed
 * before a jump between UI and world starts, because the target is worked out at that moment.
 */
#include "kit/effects/TransformDoJump.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(TransformDoJump);

namespace {
TransformDoJump::SpaceConverter& Converter() {
    // Built on first use, so a converter can be installed at any point of start-up.
    static TransformDoJump::SpaceConverter converter;
    return converter;
}
}  // namespace

void TransformDoJump::SetSpaceConverter(SpaceConverter converter) {
    Converter() = std::move(converter);
}

void TransformDoJump::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("Type", Type,
           {{"UIToUI", DoJumpType::UIToUI},
            {"RealToReal", DoJumpType::RealToReal},
            {"UIToReal", DoJumpType::UIToReal},
            {"RealToUI", DoJumpType::RealToUI}})
        .Field("FromTrans", FromTrans)
        .Field("ToTrans", ToTrans)
        .Field("Offset", Offset)
        .Field("Duration", Duration)
        .Field("Delay", Delay)
        .Field("_jumpPower", _jumpPower)
        .Field("_jumpNumber", _jumpNumber)
        .Field("_jumpEase", _jumpEase)
        .Field("_autoPlay", _autoPlay)
        .Field("_inactiveAfterPlay", _inactiveAfterPlay);
}

void TransformDoJump::OnEnable() {
    if (_autoPlay) Play();
}

void TransformDoJump::Play() {
    if (!FromTrans || !ToTrans) return;
    Play(FromTrans->position(), ToTrans->position());
}

void TransformDoJump::Play(Platform::Vector3 from, Platform::Vector3 to) {
    KillTween(_tweener);
    gameObject()->SetActive(true);
    // The offset is added before the conversion, so it is in the target's space: a target x of 2
    // with an offset of 1 hands 3 to the converter. The start point is never converted and must
    // already be in this object's space.
    Platform::Vector3 target = to + Offset;
    if ((Type == DoJumpType::RealToUI || Type == DoJumpType::UIToReal) && Converter())
        target = Converter()(Type, target);
    Platform::Transform* t = transform();
    t->SetPosition(from);
    _tweener = Platform::Tweening::TweenManager::Instance().Jump<Platform::Vector3>(
        [t] { return t->position(); }, [t](const Platform::Vector3& p) { t->SetPosition(p); }, target,
        _jumpPower, _jumpNumber, Duration);
    _tweener->SetDelay(Delay).SetEase(_jumpEase);
    BindToOwner(*_tweener, this);
    _tweener->OnComplete([this] {
        // The order matters: the handle is emptied first, so a listener can start a new jump
        // without this one in the way, and the object is hidden before the event, so a jump
        // started by a listener is not hidden again.
        _tweener.reset();
        if (_inactiveAfterPlay) gameObject()->SetActive(false);
        OnComplete.Invoke();
    });
}

void TransformDoJump::OnDisable() {
    KillTween(_tweener);
}

}  // namespace Brisko::Utils
