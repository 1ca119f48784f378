#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace Platform::Tweening {

TweenManager::TweenManager() {
    _tweens.reserve(256);
}

TweenManager::~TweenManager() {
    // Nothing is called back at shutdown; handles still held elsewhere just read as inactive.
    for (const TweenPtr& t : _tweens) t->KillSilently();
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(TweenPtr tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::Reserve(size_t tweens) {
    _tweens.reserve(tweens);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (_updating) return;  // an update from inside a callback would run tweens twice
    _updating = true;
    const double scaled = std::max(0.0f, scaledDt);
    const double unscaled = std::max(0.0f, unscaledDt);
    // Tweens created during this update are appended and first move next update. The tweens sit
    // side by side in the slab in the order they were made, which for a steady set of tweens is
    // the order of this list, so the pass streams through memory.
    const size_t count = _tweens.size();
    // Only a list that holds a finished or adopted tween is compacted.
    bool stale = false;
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *_tweens[i];  // the object stays put even if the vector grows
        if (t._parent || t._killed) {
            stale = true;
            continue;
        }
        // Most frames of a value tween only show a new position inside the loop it is in; that
        // step skips the general walk over starts, loop ends and callbacks.
        const double dt = t._unscaled ? unscaled : scaled;
        if (!t.StepInLoop(dt)) t.Advance(dt);
        stale = stale || t._killed || t._parent;
    }
    _updating = false;
    if (stale || _tweens.size() != count) Compact();
}

void TweenManager::Compact() {
    if (_updating) return;
    std::erase_if(_tweens, [](const TweenPtr& t) { return t->_killed || t->_parent; });
}

TextTweenerPtr TweenManager::Text(TextTweener::Setter setter, std::string text, float duration) {
    auto t = std::allocate_shared<TextTweener>(_slab, TextTweener::Key{}, std::move(setter), std::move(text),
                                               duration, _defaultEase);
    t->SetEase(Ease::Linear);
    Add(t);
    return t;
}

SequencePtr TweenManager::CreateSequence() {
    auto s = std::allocate_shared<Sequence>(_slab, Sequence::Key{});
    Add(s);
    return s;
}

TweenPtr TweenManager::DelayedCall(float seconds, TweenCallback action, bool ignoreTimeScale) {
    auto s = CreateSequence();
    s->AppendInterval(seconds);
    s->OnComplete(std::move(action));
    s->SetUpdate(ignoreTimeScale);
    return s;
}

template <class Match, class Action>
int TweenManager::ForEachMatch(Match match, Action action) {
    // Actions may run callbacks that add tweens: walk a snapshot of the current ones by index.
    int n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenPtr t = _tweens[i];
        if (t->_killed || t->_parent || !match(*t)) continue;
        action(*t);
        ++n;
    }
    Compact();
    return n;
}

namespace {
auto IntIdIs(int id) {
    return [id](const Tween& t) { return t.IntId() && *t.IntId() == id; };
}
auto StringIdIs(std::string_view id) {
    return [id](const Tween& t) { return t.StringId() && *t.StringId() == id; };
}
auto TargetIs(int id) {
    return [id](const Tween& t) { return t.TargetId() && *t.TargetId() == id; };
}
}  // namespace

int TweenManager::KillById(int id, bool complete) {
    return ForEachMatch(IntIdIs(id), [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEachMatch(StringIdIs(id), [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::CompleteById(int id) {
    return ForEachMatch(IntIdIs(id), [](Tween& t) { t.Complete(); });
}
int TweenManager::CompleteById(std::string_view id) {
    return ForEachMatch(StringIdIs(id), [](Tween& t) { t.Complete(); });
}
int TweenManager::RewindById(int id, bool includeDelay) {
    return ForEachMatch(IntIdIs(id), [includeDelay](Tween& t) { t.Rewind(includeDelay); });
}
int TweenManager::RewindById(std::string_view id, bool includeDelay) {
    return ForEachMatch(StringIdIs(id), [includeDelay](Tween& t) { t.Rewind(includeDelay); });
}
int TweenManager::PlayById(std::string_view id) {
    return ForEachMatch(StringIdIs(id), [](Tween& t) { t.Play(); });
}
int TweenManager::PauseById(std::string_view id) {
    return ForEachMatch(StringIdIs(id), [](Tween& t) { t.Pause(); });
}
int TweenManager::KillTarget(int targetId, bool complete) {
    return ForEachMatch(TargetIs(targetId), [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::CompleteTarget(int targetId) {
    return ForEachMatch(TargetIs(targetId), [](Tween& t) { t.Complete(); });
}
int TweenManager::KillAll(bool complete) {
    return ForEachMatch([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

namespace {
template <class Match>
bool AnyLive(const std::vector<TweenPtr>& tweens, Match match, bool alsoPaused) {
    return std::any_of(tweens.begin(), tweens.end(), [&](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence() && match(*t) &&
               (alsoPaused ? !t->IsComplete() : t->IsPlaying());
    });
}
}  // namespace

bool TweenManager::IsTweening(int id, bool alsoPaused) const {
    return AnyLive(_tweens, IntIdIs(id), alsoPaused);
}
bool TweenManager::IsTweening(std::string_view id, bool alsoPaused) const {
    return AnyLive(_tweens, StringIdIs(id), alsoPaused);
}
bool TweenManager::IsTweeningTarget(int targetId, bool alsoPaused) const {
    return AnyLive(_tweens, TargetIs(targetId), alsoPaused);
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence();
    }));
}

}  // namespace Platform::Tweening
