/*
 * Launches pooled icons one at a time and tracks each through three stages. An icon counts in
 * _toLaunch until Launch sends it, sits in _flying until its ON_MOVE_COMPLETE, then leaves a timer
 * in _landing; when Update sees that timer run out, Landed counts the icon. Pending sums the three
 * stages, which tells OnDisable whether there is anything to undo.
 */
#include "game/level/places/modules/UISpritesModuleView.h"

#include <algorithm>

#include "game/level/characters/CameraController.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Game::Level {

REGISTER_COMPONENT(UISpritesModuleView);

namespace {
constexpr float kLaunchGap = 0.1f;
constexpr float kLandingHold = 0.1f;
}  // namespace

void UISpritesModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_progressSprite", _progressSprite)
        .Field("_progressSpritePool", _progressSpritePool)
        .Field("_cameraController", _cameraController);
}

// With nothing queued the launch timer restarts at 0, so the first icon leaves within this call;
// three icons go at about 0, 0.1 and 0.2 s.
void UISpritesModuleView::FlyProgress(int count, Platform::Vector3 screenStart) {
    if (count <= 0) return;
    _displayed = 0;
    _count = count;
    _start = screenStart;
    Dask::UI::UIInputBlockingPanel::Show(false);
    CameraController::pausePan = true;
    CameraController::pauseZoom = true;
    // A flight under way keeps launching its own icons; the new ones follow them.
    if (_toLaunch == 0) _launchIn = 0;
    _toLaunch += count;
    Launch();
}

void UISpritesModuleView::Launch() {
    while (_toLaunch > 0 && _launchIn <= 0) {
        --_toLaunch;
        // Adding the gap, not assigning it, lets a long frame catch up: 0.1 s left less a 0.25 s
        // frame is -0.15, so one launch brings it to -0.05 and a second to 0.05.
        _launchIn += kLaunchGap;
        auto* pool = _progressSpritePool.Get();
        auto* target = _progressSprite.Get();
        SpriteView* icon = pool && target ? pool->Get<SpriteView>() : nullptr;
        if (!icon) {
            Landed();
            continue;
        }
        icon->transform()->SetPosition(_start);
        icon->transform()->SetLocalScale({0, 0, 0});
        const Platform::Vector2 jitter = Platform::Random::insideUnitCircle() * 0.3f;
        // Screen units: the hop is a small scatter around the start (a fraction of an icon).
        const Platform::Vector3 hop = _start + Platform::Vector3{jitter.x, jitter.y, 0};
        // Subscribed before the animation starts, so its completion cannot be missed.
        icon->ON_MOVE_COMPLETE() += {this, &UISpritesModuleView::OnMoveComplete};
        _flying.emplace_back(icon);
        icon->DoIntroAnimation(hop, target->position());
    }
}

void UISpritesModuleView::OnMoveComplete(SpriteView* icon) {
    // Must precede the release, or the icon's next use would report here twice.
    icon->ON_MOVE_COMPLETE() -= {this, &UISpritesModuleView::OnMoveComplete};
    std::erase_if(_flying, [icon](auto& h) { return h.Get() == icon || !h.Get(); });
    if (auto* pool = _progressSpritePool.Get()) pool->Release(icon);
    _landing.push_back(kLandingHold);
}

void UISpritesModuleView::Landed() {
    Dask::UI::UIInputBlockingPanel::Hide();
    ++_displayed;
    CameraController::pausePan = false;
    CameraController::pauseZoom = false;
    if (_displayed == _count) _onAllFinished.Invoke(_displayed);
}

void UISpritesModuleView::Update() {
    const float dt = Platform::Time::deltaTime();
    if (_toLaunch > 0) {
        _launchIn -= dt;
        Launch();
    }
    if (_landing.empty()) return;
    for (auto& left : _landing) left -= dt;
    const auto due =
        static_cast<int>(std::count_if(_landing.begin(), _landing.end(), [](float t) { return t <= 0; }));
    // Expired timers go before Landed runs, because Landed may raise ON_ALL_FINISHED and a
    // listener should find Pending up to date.
    std::erase_if(_landing, [](float t) { return t <= 0; });
    for (int i = 0; i < due; ++i) Landed();
}

// The pause flags are shared by the whole CameraController class, so an idle view leaves them
// alone. An interrupted flight does not raise ON_ALL_FINISHED.
void UISpritesModuleView::OnDisable() {
    // A level that ends mid-flight leaves no input block or camera hold behind.
    if (Pending() == 0) return;
    for (auto& h : _flying)
        if (auto* icon = h.Get()) {
            icon->ON_MOVE_COMPLETE() -= {this, &UISpritesModuleView::OnMoveComplete};
            if (auto* pool = _progressSpritePool.Get()) pool->Release(icon);
        }
    _flying.clear();
    _landing.clear();
    _toLaunch = 0;
    Dask::UI::UIInputBlockingPanel::Hide();
    CameraController::pausePan = false;
    CameraController::pauseZoom = false;
}

}  // namespace Game::Level
