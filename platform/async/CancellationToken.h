#pragma once
// Cancellation: a CancellationSource (or a CancellationScope, which cancels when it goes) hands out
// tokens; waits of a task bound to a cancelled token end with OperationCanceledException at the
// next frame, so the task unwinds instead of touching what its level has freed.
//
// Tasks are bound to the ambient token current when they start (CancellationToken::Use), and a
// task's own token is current while it runs, so everything it starts inherits its scope.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Platform::Async {

struct OperationCanceledException : std::runtime_error {
    OperationCanceledException() : std::runtime_error("the operation was cancelled") {}
};

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::vector<std::weak_ptr<CancelState>> children;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
    int nextCallback = 1;
};
}  // namespace detail

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Called once on cancellation (at once when already cancelled). Returns an id for Unregister.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

    static CancellationToken None() { return {}; }
    // The token that tasks started now are bound to.
    static CancellationToken Current();
    // Makes token current for the lifetime of this object.
    class Use {
    public:
        explicit Use(CancellationToken token);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        std::shared_ptr<detail::CancelState> _previous;
    };
    // Frame-loop side: the token of the task being resumed.
    static void SetCurrent(CancellationToken token);

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a._state == b._state;
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::CancelState> _state;
};

class CancellationSource {
public:
    CancellationSource();
    // Linked: cancelled when parent is (a level's scope under the game's).
    explicit CancellationSource(const CancellationToken& parent);
    CancellationSource(CancellationSource&&) = default;
    CancellationSource& operator=(CancellationSource&&) = default;
    virtual ~CancellationSource() = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> _state;
};

// A source that cancels when it is destroyed: own one per level, state or module.
class CancellationScope : public CancellationSource {
public:
    using CancellationSource::CancellationSource;
    CancellationScope(CancellationScope&&) = default;
    CancellationScope& operator=(CancellationScope&& other) {
        Cancel();
        CancellationSource::operator=(std::move(other));
        return *this;
    }
    ~CancellationScope() override { Cancel(); }
};

}  // namespace Platform::Async
