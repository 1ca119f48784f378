#pragma once
// Where suspended tasks and routines wait. The frame loop pumps each phase once per frame; a wait
// is resumed when it is ready, or with OperationCanceledException when its token is cancelled.
// Only waits registered before a pump began are considered, so a loop that waits again resumes
// at the next frame, never twice in one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/async/CancellationToken.h"

namespace Platform::Async {

enum class WaitPhase { Update, EndOfFrame, FixedUpdate };

namespace detail {
struct RoutineState;
}

class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();
    virtual bool Ready() = 0;

    std::coroutine_handle<> handle;
    CancellationToken frameToken;     // the waiting task's scope
    CancellationToken explicitToken;  // one given to the wait itself
    WaitPhase phase = WaitPhase::Update;
    detail::RoutineState* routine = nullptr;
    uint64_t seq = 0;
    int slot = -1;
    bool cancelled = false;
    std::exception_ptr error;
};

class TaskScheduler {
public:
    static void Add(WaitNode* node);
    static void Remove(WaitNode* node);
    static void Pump(WaitPhase phase);
    static size_t WaitingCount();
    // Ends every wait with cancellation (tests, shutdown), pumping until none is left.
    static void CancelAll();

    // Resumes nested in a pump or a routine's first run; frames of stopped routines are
    // destroyed once no routine is running.
    struct ResumeScope {
        ResumeScope();
        ~ResumeScope();
    };
    static bool Resuming();
    static void DeferDestroy(std::function<void()> destroy);
    static void FlushDeferred();
};

}  // namespace Platform::Async
