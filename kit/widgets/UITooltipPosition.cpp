/*
 * Places and animates one bubble. Show sizes the content area, moves the bubble and starts a grow
 * tween, while Hide shrinks it and turns the toggle off when that tween completes. Both use
 * _tweener, so each kills the running tween before it starts its own. AttachContent fits a panel
 * to the area that Show has sized.
 */
#include "kit/widgets/UITooltipPosition.h"

#include "kit/effects/EffectSupport.h"
#include "kit/widgets/RectTransformUtils.h"
#include "kit/widgets/UITooltipContent.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransformUtility.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UITooltipPosition);

void UITooltipPosition::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_canvas", _canvas).Field("_zoToggle", _zoToggle).Field("_rTrans", _rTrans);
    v.Field("_rTransContent", _rTransContent).Field("_objBackground", _objBackground);
    v.Field("_fromScale", _fromScale).Field("_toScale", _toScale).Field("_duration", _duration);
}

void UITooltipPosition::SetParts(const Parts& parts) {
    _canvas = parts.canvas;
    _zoToggle = parts.toggle;
    _rTrans = parts.bubble;
    _rTransContent = parts.content;
    _objBackground = parts.background;
}

void UITooltipPosition::OnDisable() {
    Utils::KillTween(_tweener);
}

void UITooltipPosition::Show(const PosSetting& setting) {
    // Ends a shrink still running from Hide, whose completion would otherwise turn off the toggle
    // shown below.
    Utils::KillTween(_tweener);
    RectTransformUtils::SetSize(_rTransContent.Get(), setting.Size);
    if (auto* bg = _objBackground.Get()) bg->SetActive(setting.EnableBg);
    Platform::UI::RectTransform* bubble = _rTrans.Get();
    if (bubble) {
        const Platform::Camera* cam = _canvas ? _canvas->eventCamera() : nullptr;
        Platform::Vector2 local;
        // Without a parent rect, or if the point cannot be converted, the bubble stays where it
        // was.
        if (auto* parent = bubble->parentRect();
            parent && Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                          parent, setting.ScreenPoint, cam, local))
            bubble->SetAnchoredPosition(local);
    }
    if (auto* toggle = _zoToggle.Get()) toggle->Show();
    if (!bubble) return;
    // Each opening starts from _fromScale, even in the middle of a shrink: by default from 0.3 up
    // to 1.
    bubble->SetLocalScale({_fromScale, _fromScale, 1});
    _tweener = Platform::Tweening::DOScale(bubble, _toScale, _duration);
    Utils::BindToOwner(*_tweener, this);
}

void UITooltipPosition::Hide() {
    Utils::KillTween(_tweener);
    Platform::UI::RectTransform* bubble = _rTrans.Get();
    // The completion lambda captures this copy rather than the component, and tests it again when
    // it runs because the toggle may be gone by then.
    Platform::Handle<Game::UI::ZoToggle> toggle = _zoToggle;
    if (!bubble) {
        // With no bubble there is nothing to animate, so the toggle goes off at once.
        if (toggle) toggle->SetVisible(false);
        return;
    }
    _tweener = Platform::Tweening::DOScale(bubble, _fromScale, _duration);
    _tweener->OnComplete([toggle] {
        if (toggle) toggle->SetVisible(false);
    });
    Utils::BindToOwner(*_tweener, this);
}

void UITooltipPosition::AttachContent(UITooltipContent* content) {
    if (!content) return;
    Platform::UI::RectTransform* rect = content->RTrans();
    Platform::UI::RectTransform* area = _rTransContent.Get();
    if (!rect || !area) return;
    rect->SetParent(area, false);
    rect->SetLocalScale({1, 1, 1});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    // Set last, once the parent and the anchors are final, so that the panel ends up as large as
    // the area.
    RectTransformUtils::SetSize(rect, area->size());
}

}  // namespace Brisko::UI
