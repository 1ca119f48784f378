/*
 * Turns level-needed events into pooled bubbles and sees each one back to its pool. An event takes
 * a bubble from the view's pool, starts it and keeps a handle in _shown. When the bubble raises
 * ON_REMOVE it is shrunk and released, and Dispose hands back those still listed.
 */
#include "game/level/places/modules/UINotificationModule.h"

#include <algorithm>

#include "kit/localization/TextLocalizer.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

UINotificationModule::~UINotificationModule() {
    Dispose();
}

void UINotificationModule::Initialize() {
    if (_view && !_view->IsInitialized()) _view->Init();
    _gameManager->ON_NOTIFICATION_NEED_LVL() += {this, &UINotificationModule::OnAreaLockedNotification};
}

void UINotificationModule::OnAreaLockedNotification(Platform::Vector3 position, int level) {
    auto* pool = _view ? _view->UINotification() : nullptr;
    if (!pool) return;
    const std::string text = Dask::Localization::TextLocalizer::GetString(
        "txtRequirement", Dask::Localization::LocalizationCategory::NONE, level);
    auto* bubble = pool->Get<UINotificationView>();
    if (!bubble) return;
    bubble->Initialize(position, text, level);
    bubble->ON_REMOVE() += {this, &UINotificationModule::RemoveNotificationPopup};
    _shown.emplace_back(bubble);
}

void UINotificationModule::RemoveNotificationPopup(UINotificationView* bubble) {
    // The bubble is subscribed again each time it is taken from the pool, so each use has to end
    // its own subscription.
    bubble->ON_REMOVE() -= {this, &UINotificationModule::RemoveNotificationPopup};
    // The tween outlasts this call, so it captures handles instead of the module or raw pointers;
    // a bubble destroyed meanwhile is skipped.
    Platform::Handle<UINotificationView> self(bubble);
    Platform::Handle<Game::UI::Pool::ComponentPoolFactory> pool(_view ? _view->UINotification() : nullptr);
    Platform::Tweening::DOScale(bubble->transform(), 0.1f, 0.2f)->OnComplete([self, pool] {
        auto* b = self.Get();
        if (!b) return;
        if (auto* p = pool.Get()) p->Release(b);
        b->transform()->SetLocalScale({1, 1, 1});
    });
    // Dispose no longer sees this bubble after this; the tween above finishes its return alone.
    std::erase_if(_shown, [bubble](auto& h) { return !h.Get() || h.Get() == bubble; });
}

std::vector<UINotificationView*> UINotificationModule::Shown() const {
    std::vector<UINotificationView*> out;
    for (auto& h : _shown)
        if (auto* b = h.Get()) out.push_back(b);
    return out;
}

void UINotificationModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_gameManager)
        _gameManager->ON_NOTIFICATION_NEED_LVL() -= {this, &UINotificationModule::OnAreaLockedNotification};
    auto* pool = _view ? _view->UINotification() : nullptr;
    for (auto& h : _shown)
        if (auto* b = h.Get()) {
            b->ON_REMOVE() -= {this, &UINotificationModule::RemoveNotificationPopup};
            // Ends the rise and scale tweens first, so they do not go on moving a bubble that is
            // back in the pool.
            Platform::Tweening::DOKill(b->transform());
            if (pool) pool->Release(b);
            b->transform()->SetLocalScale({1, 1, 1});
        }
    _shown.clear();
}

}  // namespace Game::Level
