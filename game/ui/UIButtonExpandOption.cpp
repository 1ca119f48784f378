/*
 * Keeps one flag, _isExpanding, for the end the row is heading to; each click that finds the row
 * flips it and starts a slide the other way. Start puts the row and the flag in the closed state
 * together, so the first click opens it.
 */
#include "game/ui/UIButtonExpandOption.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(UIButtonExpandOption);

void UIButtonExpandOption::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_containerRTrans", _containerRTrans)
        .Field("_isExpanding", _isExpanding)
        .Field("_moveDur", _moveDur);
}

void UIButtonExpandOption::Start() {
    _isExpanding = false;
    if (auto* c = _containerRTrans.Get()) {
        auto p = c->anchoredPosition();
        c->SetAnchoredPosition({0, p.y});
    }
}

void UIButtonExpandOption::OnClickButton() {
    auto* c = _containerRTrans.Get();
    if (!c) return;
    // A tap during a slide turns it back from where it is.
    Platform::Tweening::DOKill(c);
    if (_isExpanding) {
        Platform::Tweening::DOAnchorPosX(c, 0, _moveDur)
            ->SetEase(Platform::Tweening::Ease::InQuad)
            .SetUpdate(true);
        _isExpanding = false;
    } else {
        // Open is measured from x 0: a row 300 wide slides to -300.
        Platform::Tweening::DOAnchorPosX(c, -c->sizeDelta().x, _moveDur)
            ->SetEase(Platform::Tweening::Ease::OutQuad)
            .SetUpdate(true);
        _isExpanding = true;
    }
}

}  // namespace Game::UI
