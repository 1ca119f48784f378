/*
 * Runs the loading overlay as a small state machine driven by Update. Show and Hide set up a fade,
 * SetPercent queues bar tweens, and each Update advances both and then hands the resulting alpha,
 * fill and text to the scene through Apply. A fade-out ends by switching the object off and
 * putting the default background back in place of one supplied by the caller. Calls to Show while
 * showing and to Hide while hidden do nothing.
 */
#include "kit/overlay/BriskoOverlayLoading.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(BriskoOverlayLoading);

namespace {
constexpr float kPercentDuration = 0.5f;
}

void BriskoOverlayLoading::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_bgContainer", _bgContainer).Field("_sliderLoad", _sliderLoad).Field("_txtPercent", _txtPercent);
    v.Field("_tweenDuration", _tweenDuration);
    v.Field("_defaultBackgorund", _defaultBackgorund)
        .Field("_lstRandomizedBackgrounds", _lstRandomizedBackgrounds);
}

void BriskoOverlayLoading::Show(bool instant, BriskoOverlayLoadingBackground* bg) {
    // A repeated Show is ignored as a whole, so a background passed with it is not taken over.
    if (_isShowing) return;
    _isShowing = true;
    _fade.active = false;
    // This may still be null, with an empty list or an unset entry; the current background is then
    // left as it is.
    if (!bg) bg = RandomBackground();
    if (bg) {
        Platform::Transform* container = _bgContainer.Get();
        if (container && bg->transform()->parent() != container) {
            // Passing false keeps the local values instead of the world position; the three calls
            // after it then reset them, so the picture sits in the container unscaled and
            // unrotated.
            bg->transform()->SetParent(container, false);
            bg->transform()->SetLocalScale({1, 1, 1});
            bg->transform()->SetLocalRotation(Platform::Quaternion::identity());
            bg->transform()->SetLocalPosition({0, 0, 0});
        }
        if (auto* cur = _curBackground.Get(); cur && cur != bg) cur->Hide();
        _curBackground = bg;
        bg->Show();
    }
    gameObject()->SetActive(true);
    if (instant) {
        _alpha = 1;
    } else {
        _alpha = 0;
        // A fade-in starts from 0 even when it interrupts a fade-out halfway.
        _fade = Fade{true, 0, 1, 0};
    }
    // Applied at once so the overlay does not appear with the alpha left from its last use.
    Apply();
}

void BriskoOverlayLoading::Apply() {
    if (auto* group = _canvasGroup.Get()) group->alpha = _alpha;
    if (auto* bar = _sliderLoad.Get())
        if (auto* img = bar->GetComponent<Platform::UI::Image>()) img->SetFillAmount(_fill);
    if (auto* label = _txtPercent.Get()) label->SetText(_percentText);
}

void BriskoOverlayLoading::Hide(bool instant) {
    if (!_isShowing) return;
    _isShowing = false;
    _fade.active = false;
    if (instant) {
        gameObject()->SetActive(false);
        RestoreBackground();
    } else {
        // Starts from the present alpha, so hiding during a fade-in at 0.6 goes down from 0.6
        // without a jump.
        _fade = Fade{true, _alpha, 0, 0};
    }
}

// Keeps the default and the listed backgrounds, which are reused, and destroys any other one. The
// overlay therefore owns a background handed to Show, and the caller must not keep using it.
void BriskoOverlayLoading::RestoreBackground() {
    BriskoOverlayLoadingBackground* cur = _curBackground.Get();
    if (!cur || cur == _defaultBackgorund.Get()) return;
    for (auto& h : _lstRandomizedBackgrounds)
        if (h.Get() == cur) return;
    // A background the caller supplied is used once.
    if (auto* def = _defaultBackgorund.Get()) def->Show();
    Platform::Object::Destroy(cur->gameObject());
    _curBackground = _defaultBackgorund;
}

BriskoOverlayLoadingBackground* BriskoOverlayLoading::RandomBackground() const {
    if (_lstRandomizedBackgrounds.empty()) return nullptr;
    int i = Platform::Random::Range(0, static_cast<int>(_lstRandomizedBackgrounds.size()));
    return _lstRandomizedBackgrounds[static_cast<size_t>(i)].Get();
}

void BriskoOverlayLoading::SetPercent(int percent) {
    _percentHistory.push_back(percent);
    // The start is the previous target, not the value on screen: after 30, a call with 70 runs
    // from 30 to 70 even if the bar has only reached 12.
    _percentTweens.push_back({static_cast<float>(_prevPrecent), static_cast<float>(percent), 0});
    EnableSlider(true);
    // Reaching 100 ends a run, so the next one starts from 0: after 100, a call with 20 runs from
    // 0 to 20.
    _prevPrecent = percent < 100 ? percent : 0;
}

void BriskoOverlayLoading::SetPercent(float value) {
    const float scaled = value * 100.0f;
    // Rounds up, so 0.305 gives 31 and 0.995 already gives 100, which also ends the run.
    SetPercent(static_cast<int>(std::ceil(scaled)));
}

void BriskoOverlayLoading::EnableSlider(bool value) {
    if (auto* bar = _sliderLoad.Get()) bar->SetActive(value);
}

void BriskoOverlayLoading::ShowValue(float value) {
    _fill = value / 100.0f;
    // The text drops the fraction while the bar keeps it: 30.9 shows "30%" with a fill of 0.309.
    _percentText = std::to_string(static_cast<int>(value)) + "%";
}

void BriskoOverlayLoading::Update() {
    const float dt = Platform::Time::deltaTime();
    // Tweens run side by side in call order and each writes the same value, so the latest call
    // decides what is shown. From 20 to 60, 0.25 s gives t = 0.5 and the value 40. Erasing returns
    // the next position, so no tween is skipped.
    for (auto it = _percentTweens.begin(); it != _percentTweens.end();) {
        it->elapsed += dt;
        const float t = std::min(1.0f, it->elapsed / kPercentDuration);
        ShowValue(it->from + (it->to - it->from) * t);
        it = t >= 1.0f ? _percentTweens.erase(it) : it + 1;
    }
    // A fade-out waits for the bar: its tween (0.5 s) would otherwise outlast the fade (0.2 s) and
    // the overlay would vanish short of 100 %.
    const bool barMoving = !_percentTweens.empty();
    if (_fade.active && !(_fade.to <= 0 && barMoving)) {
        _fade.elapsed += dt;
        // A duration of zero or less finishes the fade in one step and avoids dividing by zero.
        const float t = _tweenDuration > 0 ? std::min(1.0f, _fade.elapsed / _tweenDuration) : 1.0f;
        _alpha = _fade.from + (_fade.to - _fade.from) * t;
        if (t >= 1.0f) {
            _fade.active = false;
            if (_fade.to <= 0) {
                // Switched off first, so the change back to the default background is not seen.
                gameObject()->SetActive(false);
                RestoreBackground();
            }
        }
    }
    Apply();
}

void BriskoOverlayLoading::OnDisable() {
    // Drops a fade cut short by switching the object off; bar tweens stay queued.
    _fade.active = false;
}

}  // namespace Brisko::Utils
