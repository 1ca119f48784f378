/*
 * Holds the ambient token and carries out cancellation: Cancel marks the state, runs its callbacks
 * and then goes down into its children. Parents hold children weakly, so linking does not keep a
 * source alive. Nothing here locks, so callers must stay on one thread.
 */
#include "platform/async/CancellationToken.h"

#include "platform/engine/Log.h"

namespace Platform::Async {

namespace {
CancellationToken& CurrentRef() {
    static CancellationToken current;
    return current;
}

void CancelState(const std::shared_ptr<detail::CancelState>& s) {
    if (!s || s->cancelled) return;
    s->cancelled = true;
    // Moved out first, since a callback may call Unregister, which would otherwise erase from the
    // list being walked.
    auto callbacks = std::move(s->callbacks);
    s->callbacks.clear();
    for (auto& [id, cb] : callbacks) {
        try {
            cb();
        } catch (const std::exception& e) {
            // Logged and not passed on, so that the remaining callbacks and the children are still
            // cancelled.
            Debug::LogException(e);
        }
    }
    auto children = std::move(s->children);
    for (auto& w : children) CancelState(w.lock());
}
}  // namespace

CancellationToken CancellationToken::Current() {
    return CurrentRef();
}
void CancellationToken::SetCurrent(CancellationToken token) {
    CurrentRef() = std::move(token);
}

CancellationToken::Use::Use(CancellationToken token) : _previous(CurrentRef()._state) {
    CurrentRef() = std::move(token);
}
CancellationToken::Use::~Use() {
    CurrentRef() = CancellationToken(std::move(_previous));
}

int CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return 0;
    if (_state->cancelled) {
        callback();
        // Real ids start at 1, so 0 means that nothing was stored.
        return 0;
    }
    int id = _state->nextCallback++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!_state) return;
    std::erase_if(_state->callbacks, [id](auto& p) { return p.first == id; });
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancelState>()) {}

CancellationSource::CancellationSource(const CancellationToken& parent) : CancellationSource() {
    if (parent._state) {
        // A cancelled parent does not walk its children again, so the new source has to start out
        // cancelled.
        if (parent._state->cancelled)
            _state->cancelled = true;
        else
            parent._state->children.push_back(_state);
    }
}

void CancellationSource::Cancel() {
    CancelState(_state);
}

}  // namespace Platform::Async
