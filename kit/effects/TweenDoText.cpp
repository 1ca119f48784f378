/*
 * Types a message out through a text tween, passing each partial string to a setter supplied from
 * outside. Play stores the message and its callback, and the callback is then used up by whichever
 * comes first: the tween's end or Stop. Disabling drops it without a call.
 */
#include "kit/effects/TweenDoText.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(TweenDoText);

namespace {
// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx, so a
// two-byte letter such as "é" counts once.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void TweenDoText::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_talkSpeed", _talkSpeed).Field("_minDuration", _minDuration);
}

void TweenDoText::Show(const std::string& text) {
    // Kept even when no setter is installed, so Txt() still reports the text.
    _shown = text;
    if (_txt) _txt(text);
}

float TweenDoText::DurationFor(const std::string& message) const {
    // With the default values, 10 characters give 0.4 seconds and are raised to 1.3, while 50
    // characters take 2 seconds.
    return std::max(_talkSpeed * static_cast<float>(CharacterCount(message)), _minDuration);
}

void TweenDoText::Play(std::optional<std::string> message, float delay, int loops,
                       std::function<void()> completeCb) {
    _message = std::move(message);
    if (!_message) return;
    _completeCb = std::move(completeCb);
    KillTween(_tweener);
    Show("");
    _tweener = Platform::Tweening::TweenManager::Instance().Text([this](const std::string& s) { Show(s); },
                                                                 *_message, DurationFor(*_message));
    _tweener->SetDelay(delay).SetEase(Platform::Tweening::Ease::Linear);
    _tweener->SetLoops(loops);
    BindToOwner(*_tweener, this);
    _tweener->OnComplete([this] {
        // The callback is moved out and the members cleared before it runs, so it can call Play
        // again without its new callback or tween being wiped.
        auto cb = std::move(_completeCb);
        _completeCb = nullptr;
        _tweener.reset();
        if (cb) cb();
    });
}

void TweenDoText::Stop() {
    KillTween(_tweener);
    // With no stored message the text stays as it is, but a waiting callback is still called.
    if (_message) Show(*_message);
    auto cb = std::move(_completeCb);
    _completeCb = nullptr;
    if (cb) cb();
}

void TweenDoText::OnDisable() {
    KillTween(_tweener);
    _completeCb = nullptr;
}

}  // namespace Brisko::Utils
