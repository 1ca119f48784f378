/*
 * Redraws a spot's bar when its model changes, and on one frame in five culls the bar's canvas and
 * turns it to the camera. Model changes set the bar's visibility, fill and sparkle, and for a
 * reception desk also drive the check-in tutorial. That tutorial step waits if the scene data are
 * not loaded yet.
 */
#include "game/level/places/entities/ItemFillBarView.h"

#include <algorithm>

#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/places/entities/HudCulling.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemFillBarView);

void ItemFillBarView::Awake() {
    // The phase has to lie in 0 to 4, because Update compares it with the frame count modulo 5.
    _randomIdx = Platform::Random::Range(0, 5);
}

void ItemFillBarView::OnModelChanged(ItemModel* model) {
    if (!model) return;
    const float duration = model->Duration;
    if (auto* bar = _fillBar.Get()) {
        const bool working = duration > 0;
        if (auto* holder = bar->Holder(); holder && holder->activeSelf() != working)
            holder->SetActive(working);
        if (bar->fillbarType == FillbarType::Toilet)
            if (auto* marker = bar->Marker(); marker && marker->activeSelf() != working)
                marker->SetActive(working);
        if (!working)
            if (auto* sparkle = bar->Sparkle()) sparkle->Play();
        // A spot with no nominal work shows an empty bar rather than dividing by zero.
        const float nominal = model->DurationNominal;
        // With 3 of 4 seconds left the bar is at 0.75; the clamp holds it at full when the work
        // left exceeds the nominal.
        if (auto* image = bar->FillImage())
            image->SetFillAmount(nominal > 0 ? std::clamp(duration / nominal, 0.0f, 1.0f) : 0.0f);
    }
    if (_type != ItemType::ReceptionDesk) return;
    const bool loaded = Brisko::BriskoSceneManager::IsInstanceValid() &&
                        Brisko::BriskoSceneManager::Instance()->SceneDataLoaded();
    if (loaded)
        FollowCheckinTutorial(duration);
    else if (isActiveAndEnabled())
        StartCoroutine(WaitThenFollowCheckinTutorial(duration));
}

void ItemFillBarView::FollowCheckinTutorial(float duration) {
    if (!Game::UI::TutorialCtl::IsInstanceValid()) return;
    auto* tutorial = Game::UI::TutorialCtl::Instance();
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutCheckin);
    // Between 0 and 1 the tutorial keeps its current state.
    if (duration >= 1)
        tutorial->EnableTutorial(step);
    else if (duration <= 0)
        tutorial->DisableTutorial(step);
}

// The duration is the one from the change that started the wait, not the one current three seconds
// later.
Platform::Async::Routine ItemFillBarView::WaitThenFollowCheckinTutorial(float duration) {
    co_await Platform::Async::WaitForSeconds(3.0f);
    FollowCheckinTutorial(duration);
}

void ItemFillBarView::Update() {
    if (Platform::Time::frameCount() % 5 != _randomIdx) return;
    auto* bar = _fillBar.Get();
    if (!bar) return;
    const Platform::Vector3 at = bar->transform()->position();
    const auto answer = HudCulling::CanvasShown(at);
    if (answer == HudCulling::Answer::Unknown) return;
    if (auto* canvas = bar->Canvas()) {
        const bool shown = answer == HudCulling::Answer::Show;
        if (canvas->enabled() != shown) canvas->SetEnabled(shown);
    }
    auto* cam = Platform::Camera::main();
    if (!cam) return;
    const Platform::Vector3 toCamera = cam->transform()->position() - at;
    // With the camera exactly at the bar there is no direction to turn to.
    if (toCamera.sqrMagnitude() <= 0) return;
    // The half turn points the bar's forward axis away from the camera.
    const auto target = Platform::Quaternion::LookRotation(toCamera) * Platform::Quaternion::Euler(0, 180, 0);
    // A frame of 1 ms or longer already gives 1, which snaps the bar to its target; a zero frame
    // time leaves it unturned.
    const float t = std::min(1.0f, Platform::Time::deltaTime() * 1000.0f);
    bar->transform()->SetRotation(Platform::Quaternion::Slerp(bar->transform()->rotation(), target, t));
}

void ItemFillBarView::VisitFields(Platform::FieldVisitor& v) {
    ItemView::VisitFields(v);
    v.Field("_fillBar", _fillBar);
}

}  // namespace Game::Level
