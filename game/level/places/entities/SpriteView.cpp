#include "game/level/places/entities/SpriteView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(SpriteView);

using Platform::Tweening::Ease;

void SpriteView::DoIntroAnimation(Platform::Vector3 endIntroPosition, Platform::Vector3 endPosition) {
    _endPosition = endPosition;
    Platform::Handle<SpriteView> self(this);
    Platform::Tweening::DOMove(transform(), endIntroPosition, 0.5f)
        ->SetEase(Ease::OutCubic)
        .OnComplete([self] {
            if (auto* view = self.Get()) view->DoMoveAnimation();
        });
    Platform::Tweening::DOScale(transform(), 3.0f, 0.25f)->SetEase(Ease::OutBack);
}

void SpriteView::DoMoveAnimation() {
    Platform::Handle<SpriteView> self(this);
    Platform::Tweening::DOMove(transform(), _endPosition, 0.6f)->SetEase(Ease::OutCubic).OnComplete([self] {
        if (auto* view = self.Get()) view->OnMoveEnd();
    });
    Platform::Tweening::DOScale(transform(), 1.8f, 0.3f)->SetEase(Ease::OutCirc);
}

void SpriteView::OnMoveEnd() {
    _onMoveComplete.Invoke(this);
}

void SpriteView::OnDestroy() {
    Platform::Tweening::DOKill(transform());
}

}  // namespace Game::Level
