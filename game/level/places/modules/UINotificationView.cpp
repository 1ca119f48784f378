/*
 * Fills in and animates one reusable bubble. Initialize sets the texts and starts two tweens side
 * by side, and the end of the longer one, the rise, raises ON_REMOVE for the owner to take the
 * bubble away.
 */
#include "game/level/places/modules/UINotificationView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(UINotificationView);

using Platform::Tweening::Ease;

void UINotificationView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_text", _text).Field("_lvlText", _lvlText);
}

void UINotificationView::Initialize(Platform::Vector3 position, const std::string& message, int level) {
    if (auto* t = _text.Get()) t->SetText(message);
    if (auto* t = _lvlText.Get()) t->SetText(std::to_string(level));
    // A pooled bubble may still carry tweens from its last use, which would fight the new ones.
    Platform::Tweening::DOKill(transform());
    transform()->SetLocalScale({_initialScale, _initialScale, _initialScale});
    const Platform::Vector3 at = position + Platform::Vector3{0, 3, 0};
    transform()->SetPosition(at);
    Platform::Handle<UINotificationView> self(this);
    // For a place at y 2 the bubble starts at 5 and reaches 6 after 2.5 s, long after the 0.25 s
    // growth from 0.6 to full size.
    Platform::Tweening::DOMoveY(transform(), at.y + 1, _duartionMove)
        ->SetEase(Ease::OutQuart)
        .OnComplete([self] {
            if (auto* view = self.Get()) view->_onRemove.Invoke(view);
        });
    Platform::Tweening::DOScale(transform(), 1.0f, _durationScale)->SetEase(Ease::OutQuad, _amplitudeScaleIn);
}

std::string UINotificationView::Message() const {
    auto* t = _text.Get();
    return t ? t->text() : std::string();
}

std::string UINotificationView::LevelShown() const {
    auto* t = _lvlText.Get();
    return t ? t->text() : std::string();
}

void UINotificationView::OnDestroy() {
    Platform::Tweening::DOKill(transform());
}

}  // namespace Game::Level
