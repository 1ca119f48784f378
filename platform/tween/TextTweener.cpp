/*
 * Turns the tween's position into a count of visible characters and hands that much of the text to
 * the setter. A yoyo's odd loops run the count backwards, so the text is taken away again.
 */
#include "platform/tween/TextTweener.h"

#include <algorithm>
#include <cmath>

namespace Platform::Tweening {

TextTweener::TextTweener(Key, Setter setter, std::string text, float duration, Ease defaultEase)
    : _setter(std::move(setter)), _typing(std::move(text)) {
    _duration = std::max(0.0f, duration);
    _defaultEase = defaultEase;
}

void TextTweener::Startup() {
    _shown.reserve(_typing.Text().size());
}

void TextTweener::Render(int loop, double, double to, bool, bool) {
    double t = _duration > 0 ? std::clamp(to / _duration, 0.0, 1.0) : 1.0;
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    const double e = std::clamp(EasedFraction(t), 0.0, 1.0);
    const size_t total = _typing.VisibleCount();
    // The small addition guards against products that round just low: 0.29 * 100 gives
    // 28.999999999999996, which would floor to 28 instead of 29.
    const size_t count =
        std::min(total, static_cast<size_t>(std::floor(e * static_cast<double>(total) + 1e-9)));
    if (count == _shownCount) return;
    _shownCount = count;
    _shown.assign(_typing.Prefix(count));
    if (_setter) _setter(_shown);
}

}  // namespace Platform::Tweening
