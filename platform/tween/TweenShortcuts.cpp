/*
 * Builds tweens on transforms and UI components from pairs of small lambdas that read and write
 * one property. A shortcut rejects a null object, wraps its lambdas around a weak handle, has the
 * shared manager create the tween, and then binds that tween to the object's instance id. The
 * manager later calls the wrapped getter and setter, so the property is read when the tween starts
 * up, not when the shortcut is called. The kill, complete and query functions at the end look
 * tweens up by that same id.
 */
#include "platform/tween/TweenShortcuts.h"

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Tweening {

namespace {
TweenManager& M() {
    return TweenManager::Instance();
}

// Takes any tween pointer type, text tweens included, and returns it unchanged for chaining. `obj`
// must not be null, as its id is read here; callers check first.
template <class P, class O>
P Bind(P tween, O* obj) {
    if (!tween) return tween;
    Handle<O> h(obj);
    tween->SetId(obj->GetInstanceID());
    // The predicate captures the handle rather than `obj`, because the tween may outlive the
    // object and must not touch a raw pointer then.
    tween->SetTarget(obj->GetInstanceID(), [h] { return h.IsAlive(); });
    return tween;
}

// Getter and setter that read nothing and write nothing once the object is gone.
template <class T, class O, class Get, class Set>
auto Access(O* obj, Get get, Set set) {
    Handle<O> h(obj);
    // Both closures hold their own copy of the handle and test it on every call, independently of
    // the alive predicate set in Bind. A dead object reads as T{}.
    return std::pair{std::function<T()>([h, get] { return h ? get(h.Get()) : T{}; }),
                     std::function<void(const T&)>([h, set](const T& v) {
                         if (O* o = h.Get()) set(o, v);
                     })};
}

// A null object gives a null tween pointer, so test the result before chaining on it if the object
// may be missing.
template <class T, class O, class Get, class Set>
TweenerPtr<T> To(O* obj, Get get, Set set, const T& end, float duration) {
    if (!obj) return nullptr;
    auto [g, s] = Access<T>(obj, get, set);
    return Bind(M().To<T>(g, s, end, duration), obj);
}

// Named pairs, because moves, punches, shakes and jumps share them.
auto Pos = [](Transform* t) { return t->position(); };
auto SetPos = [](Transform* t, const Vector3& v) { t->SetPosition(v); };
auto LPos = [](Transform* t) { return t->localPosition(); };
auto SetLPos = [](Transform* t, const Vector3& v) { t->SetLocalPosition(v); };
auto Scl = [](Transform* t) { return t->localScale(); };
auto SetScl = [](Transform* t, const Vector3& v) { t->SetLocalScale(v); };
auto LRot = [](Transform* t) { return t->localEulerAngles(); };
auto SetLRot = [](Transform* t, const Vector3& v) { t->SetLocalEulerAngles(v); };
}  // namespace

TweenerPtr<Vector3> DOMove(Transform* t, Vector3 end, float d) {
    return To<Vector3>(t, Pos, SetPos, end, d);
}
TweenerPtr<Vector3> DOLocalMove(Transform* t, Vector3 end, float d) {
    return To<Vector3>(t, LPos, SetLPos, end, d);
}
TweenerPtr<float> DOMoveX(Transform* t, float end, float d) {
    return To<float>(
        t, [](Transform* o) { return o->position().x; },
        [](Transform* o, const float& v) {
            // The position is read afresh on every write and only x replaced, so a DOMoveY running
            // on the same transform keeps its own progress.
            Vector3 p = o->position();
            p.x = v;
            o->SetPosition(p);
        },
        end, d);
}
TweenerPtr<float> DOMoveY(Transform* t, float end, float d) {
    return To<float>(
        t, [](Transform* o) { return o->position().y; },
        [](Transform* o, const float& v) {
            Vector3 p = o->position();
            p.y = v;
            o->SetPosition(p);
        },
        end, d);
}
TweenerPtr<float> DOLocalMoveY(Transform* t, float end, float d) {
    return To<float>(
        t, [](Transform* o) { return o->localPosition().y; },
        [](Transform* o, const float& v) {
            Vector3 p = o->localPosition();
            p.y = v;
            o->SetLocalPosition(p);
        },
        end, d);
}
TweenerPtr<float> DOLocalMoveZ(Transform* t, float end, float d) {
    return To<float>(
        t, [](Transform* o) { return o->localPosition().z; },
        [](Transform* o, const float& v) {
            Vector3 p = o->localPosition();
            p.z = v;
            o->SetLocalPosition(p);
        },
        end, d);
}
TweenerPtr<Vector3> DOScale(Transform* t, Vector3 end, float d) {
    return To<Vector3>(t, Scl, SetScl, end, d);
}
// Components start from their own current values, so a scale of {1, 2, 1} sent to 1.5 ends uniform
// at {1.5, 1.5, 1.5}.
TweenerPtr<Vector3> DOScale(Transform* t, float end, float d) {
    return DOScale(t, Vector3{end, end, end}, d);
}
// Angles are interpolated component by component, not along the shortest arc: from 350 to 10 the
// halfway value is 180, not 0.
TweenerPtr<Vector3> DORotate(Transform* t, Vector3 end, float d) {
    return To<Vector3>(
        t, [](Transform* o) { return o->eulerAngles(); },
        [](Transform* o, const Vector3& v) { o->SetEulerAngles(v); }, end, d);
}
TweenerPtr<Vector3> DOLocalRotate(Transform* t, Vector3 end, float d) {
    return To<Vector3>(t, LRot, SetLRot, end, d);
}

namespace {
template <class Get, class Set>
TweenerPtr<Vector3> Punch(Transform* t, Get get, Set set, Vector3 punch, float d, int vibrato,
                          float elasticity) {
    if (!t) return nullptr;
    auto [g, s] = Access<Vector3>(t, get, set);
    return Bind(M().Punch<Vector3>(g, s, punch, d, vibrato, elasticity), t);
}
// Vibrato 10 makes 11 segments: ten offsets between a zero at both ends, joined linearly. With
// randomness 90 and fade-out, the first offset lies between 0 and the strength, the second between
// -0.9 of it and 0. A component with zero strength stays still.
template <class Get, class Set>
TweenerPtr<Vector3> Shake(Transform* t, Get get, Set set, float d, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    if (!t) return nullptr;
    auto [g, s] = Access<Vector3>(t, get, set);
    return Bind(M().Shake<Vector3>(g, s, d, strength, vibrato, randomness, fadeOut), t);
}
}  // namespace

TweenerPtr<Vector3> DOPunchScale(Transform* t, Vector3 p, float d, int v, float e) {
    return Punch(t, Scl, SetScl, p, d, v, e);
}
TweenerPtr<Vector3> DOPunchPosition(Transform* t, Vector3 p, float d, int v, float e) {
    return Punch(t, LPos, SetLPos, p, d, v, e);
}
TweenerPtr<Vector3> DOPunchRotation(Transform* t, Vector3 p, float d, int v, float e) {
    return Punch(t, LRot, SetLRot, p, d, v, e);
}
TweenerPtr<Vector3> DOShakePosition(Transform* t, float d, Vector3 s, int v, float r, bool f) {
    return Shake(t, LPos, SetLPos, d, s, v, r, f);
}
TweenerPtr<Vector3> DOShakeScale(Transform* t, float d, Vector3 s, int v, float r, bool f) {
    return Shake(t, Scl, SetScl, d, s, v, r, f);
}
TweenerPtr<Vector3> DOShakeRotation(Transform* t, float d, Vector3 s, int v, float r, bool f) {
    return Shake(t, LRot, SetLRot, d, s, v, r, f);
}

// The arc is added to the straight path. With two jumps, eased fraction 0.25 is the top of the
// first arc, a full `power` above the path, and 0.5 touches the path again.
TweenerPtr<Vector3> DOJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    if (!t) return nullptr;
    auto [g, s] = Access<Vector3>(t, Pos, SetPos);
    return Bind(M().Jump<Vector3>(g, s, end, power, jumps, d), t);
}
TweenerPtr<Vector3> DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    if (!t) return nullptr;
    auto [g, s] = Access<Vector3>(t, LPos, SetLPos);
    return Bind(M().Jump<Vector3>(g, s, end, power, jumps, d), t);
}

using UI::RectTransform;

TweenerPtr<Vector2> DOAnchorPos(RectTransform* rt, Vector2 end, float d) {
    return To<Vector2>(
        rt, [](RectTransform* r) { return r->anchoredPosition(); },
        [](RectTransform* r, const Vector2& v) { r->SetAnchoredPosition(v); }, end, d);
}
// Keeps the current y on every write, so it can run beside DOAnchorPosY.
TweenerPtr<float> DOAnchorPosX(RectTransform* rt, float end, float d) {
    return To<float>(
        rt, [](RectTransform* r) { return r->anchoredPosition().x; },
        [](RectTransform* r, const float& v) {
            r->SetAnchoredPosition({v, r->anchoredPosition().y});
        },
        end, d);
}
TweenerPtr<float> DOAnchorPosY(RectTransform* rt, float end, float d) {
    return To<float>(
        rt, [](RectTransform* r) { return r->anchoredPosition().y; },
        [](RectTransform* r, const float& v) {
            r->SetAnchoredPosition({r->anchoredPosition().x, v});
        },
        end, d);
}
TweenerPtr<Vector2> DOSizeDelta(RectTransform* rt, Vector2 end, float d) {
    return To<Vector2>(
        rt, [](RectTransform* r) { return r->sizeDelta(); },
        [](RectTransform* r, const Vector2& v) { r->SetSizeDelta(v); }, end, d);
}
TweenerPtr<Vector2> DOJumpAnchorPos(RectTransform* rt, Vector2 end, float power, int jumps, float d) {
    if (!rt) return nullptr;
    auto [g, s] = Access<Vector2>(
        rt, [](RectTransform* r) { return r->anchoredPosition(); },
        [](RectTransform* r, const Vector2& v) { r->SetAnchoredPosition(v); });
    return Bind(M().Jump<Vector2>(g, s, end, power, jumps, d), rt);
}

TweenerPtr<float> DOFade(UI::Graphic* gr, float end, float d) {
    return To<float>(
        gr, [](UI::Graphic* x) { return x->alpha(); }, [](UI::Graphic* x, const float& v) { x->SetAlpha(v); },
        end, d);
}
TweenerPtr<float> DOFade(UI::CanvasGroup* cg, float end, float d) {
    return To<float>(
        cg, [](UI::CanvasGroup* x) { return x->alpha; },
        [](UI::CanvasGroup* x, const float& v) { x->alpha = v; }, end, d);
}
TweenerPtr<Color> DOColor(UI::Graphic* gr, Color end, float d) {
    return To<Color>(
        gr, [](UI::Graphic* x) { return x->color(); }, [](UI::Graphic* x, const Color& v) { x->SetColor(v); },
        end, d);
}
// The end is clamped before the tween is made, so the motion fills the whole duration. A linear
// run from 0 to an unclamped 1.5 would reach 1 after two thirds of the time.
TweenerPtr<float> DOFillAmount(UI::Image* img, float end, float d) {
    return To<float>(
        img, [](UI::Image* x) { return x->fillAmount(); },
        [](UI::Image* x, const float& v) { x->SetFillAmount(v); }, Mathf::Clamp01(end), d);
}
// Needs no getter, since typing starts from empty; only the setter has to check the handle.
TextTweenerPtr DOText(UI::Text* text, std::string end, float d) {
    if (!text) return nullptr;
    Handle<UI::Text> h(text);
    auto tw = M().Text(
        [h](const std::string& s) {
            if (UI::Text* t = h.Get()) t->SetText(s);
        },
        std::move(end), d);
    return Bind(tw, text);
}

// Searches by target and by id, so a tween tagged with just one of them is found too. The object
// must still be alive, as its id is read here.
int DOKill(const Object* target, bool complete) {
    if (!target) return 0;
    int id = target->GetInstanceID();
    return M().KillTarget(id, complete) + M().KillById(id, complete);
}
// Matches by target alone, unlike DOKill.
int DOComplete(const Object* target) {
    if (!target) return 0;
    return M().CompleteTarget(target->GetInstanceID());
}
// Paused tweens don't count, because `alsoPaused` keeps its default of false.
bool IsTweening(const Object* target) {
    return target && M().IsTweeningTarget(target->GetInstanceID());
}

}  // namespace Platform::Tweening
