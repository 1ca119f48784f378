/*
 * Flies a sprite to its goal in two legs and then reports its arrival. DoIntroAnimation moves it
 * to a first point while it grows, the end of that move starts DoMoveAnimation, and the end of the
 * second move calls OnMoveEnd, which invokes _onMoveComplete with this view.
 */
#include "game/level/places/entities/SpriteView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(SpriteView);

using Platform::Tweening::Ease;

// The cast is done on first use and its result kept; an object without a rect transform falls back
// to the plain one.
Platform::Transform* SpriteView::Transform() const {
    if (!_rectTransform.Get())
        _rectTransform = Platform::Handle<Platform::UI::RectTransform>(
            dynamic_cast<Platform::UI::RectTransform*>(transform()));
    if (auto* rect = _rectTransform.Get()) return rect;
    return transform();
}

void SpriteView::DoIntroAnimation(Platform::Vector3 endIntroPosition, Platform::Vector3 endPosition) {
    // Stored because the second leg starts from a callback, after this call has returned.
    _endPosition = endPosition;
    // The callback holds a handle instead of this, so it does nothing if the view is gone by then.
    Platform::Handle<SpriteView> self(this);
    Platform::Tweening::DOMove(Transform(), endIntroPosition, 0.5f)
        ->SetEase(Ease::OutCubic)
        .OnComplete([self] {
            if (auto* view = self.Get()) view->DoMoveAnimation();
        });
    // Growing takes 0.25 s of the 0.5 s move, so it is over before the second leg starts its own
    // scaling.
    Platform::Tweening::DOScale(Transform(), 3.0f, 0.25f)->SetEase(Ease::OutBack);
}

void SpriteView::DoMoveAnimation() {
    Platform::Handle<SpriteView> self(this);
    Platform::Tweening::DOMove(Transform(), _endPosition, 0.6f)->SetEase(Ease::OutCubic).OnComplete([self] {
        if (auto* view = self.Get()) view->OnMoveEnd();
    });
    Platform::Tweening::DOScale(Transform(), 1.8f, 0.3f)->SetEase(Ease::OutCirc);
}

void SpriteView::OnMoveEnd() {
    _onMoveComplete.Invoke(this);
}

void SpriteView::OnDestroy() {
    // Ends the tweens on this transform along with the view, so none goes on moving an object that
    // is being destroyed.
    Platform::Tweening::DOKill(Transform());
}

}  // namespace Game::Level
