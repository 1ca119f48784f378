/*
 * Slides one HUD element between _diablePos and _enablePos, or to a place worked out from the
 * setting's anchor and offset. Show and Hide share _tweener: each kills the running slide before
 * it starts its own, so the latest call decides where the element ends up. The canvas group
 * follows the slide: alpha goes to 1 before sliding in and to 0 only after sliding out.
 * _originalAnchor must match the rect's real anchors, because custom places are computed against
 * it.
 */
#include "kit/widgets/UIGlobalAnimationItem.h"

#include "kit/effects/EffectSupport.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalAnimationItem);

namespace {
constexpr std::initializer_list<std::pair<const char*, TextAnchor>> kAnchorNames{
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// Compares the squared distance, so points less than 0.00001 units apart count as the same place
// and start no tween.
bool Near(Platform::Vector2 a, Platform::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}
}  // namespace

void SettingItemInfo::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Name", Name).Field("Enable", Enable).Field("UseCustom", UseCustom);
    v.Enum("Anchor", Anchor, kAnchorNames);
    v.Field("AnchorPos", AnchorPos);
}

void UIGlobalAnimationItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_name", _name).Field("_rTransCanvasRoot", _rTransCanvasRoot).Field("_rTrans", _rTrans);
    v.Field("_diablePos", _diablePos)
        .Field("_enablePos", _enablePos)
        .Field("_durationSecond", _durationSecond);
    v.Enum("_originalAnchor", _originalAnchor, kAnchorNames);
    v.Field("_canvasGroup", _canvasGroup);
}

void UIGlobalAnimationItem::SetParts(std::string name, Platform::UI::RectTransform* canvasRoot,
                                     Platform::UI::RectTransform* rect, Platform::UI::CanvasGroup* group) {
    _name = std::move(name);
    _rTransCanvasRoot = canvasRoot;
    _rTrans = rect;
    _canvasGroup = group;
    _originalAnchor = RectTransformUtils::GetAnchorCorner(rect);
}

// Falls back to the object's own transform when no rect is wired or the wired one is gone; gives
// null if that transform is not a RectTransform, so callers must check.
Platform::UI::RectTransform* UIGlobalAnimationItem::Rect() const {
    if (_rTrans) return _rTrans.Get();
    return dynamic_cast<Platform::UI::RectTransform*>(transform());
}

void UIGlobalAnimationItem::Awake() {
    // Replaces a loaded _originalAnchor with the corner the rect really has.
    if (auto* rt = Rect()) _originalAnchor = RectTransformUtils::GetAnchorCorner(rt);
}

void UIGlobalAnimationItem::OnDisable() {
    Utils::KillTween(_tweener);
}

// Turns an offset from the setting's corner into one from the element's own corner by adding the
// distance between the two on the canvas. With corners 1 apart in x on a canvas 1000 wide, an
// AnchorPos.x of -50 becomes 950. Without a canvas root the size counts as zero and AnchorPos is
// returned unchanged.
Platform::Vector2 UIGlobalAnimationItem::CalculatePosition(const SettingItemInfo& info) const {
    const Platform::Vector2 a = RectTransformUtils::GetAnchorMinMaxByCorner(info.Anchor);
    const Platform::Vector2 o = RectTransformUtils::GetAnchorMinMaxByCorner(_originalAnchor);
    const Platform::Vector2 size = _rTransCanvasRoot ? _rTransCanvasRoot->size() : Platform::Vector2{};
    return {info.AnchorPos.x + (a.x - o.x) * size.x, info.AnchorPos.y + (a.y - o.y) * size.y};
}

void UIGlobalAnimationItem::Show(const SettingItemInfo& info) {
    _show = true;
    Utils::KillTween(_tweener);
    Platform::UI::RectTransform* rt = Rect();
    if (!rt) return;
    const Platform::Vector2 target = info.UseCustom ? CalculatePosition(info) : _enablePos;
    // Comes before the distance check, so an element that is already in place but transparent
    // still becomes visible.
    ShowCanvasGroup();
    if (Near(rt->anchoredPosition(), target)) return;
    _tweener = Platform::Tweening::DOAnchorPos(rt, target, _durationSecond);
    _tweener->SetEase(Platform::Tweening::Ease::OutBack, 0.75f);
}

void UIGlobalAnimationItem::Hide(bool force) {
    _show = false;
    Utils::KillTween(_tweener);
    Platform::UI::RectTransform* rt = Rect();
    if (!rt || Near(rt->anchoredPosition(), _diablePos)) return;
    if (force) {
        rt->SetAnchoredPosition(_diablePos);
        HideCanvasGroup();
        return;
    }
    _tweener = Platform::Tweening::DOAnchorPos(rt, _diablePos, _durationSecond);
    Platform::Handle<UIGlobalAnimationItem> self(this);
    // Holds a handle rather than a bare this, since the element may be destroyed before the slide
    // ends.
    _tweener->OnComplete([self] {
        if (self) self->HideCanvasGroup();
    });
}

void UIGlobalAnimationItem::ShowCanvasGroup() {
    if (auto* g = _canvasGroup.Get()) g->alpha = 1;
}

void UIGlobalAnimationItem::HideCanvasGroup() {
    if (auto* g = _canvasGroup.Get()) g->alpha = 0;
}

}  // namespace Brisko::UI
