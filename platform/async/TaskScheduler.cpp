/*
 * Keeps the list of suspended waits and resumes them phase by phase. Add appends a node; Pump
 * detaches those that are ready, failed or cancelled and resumes their coroutines, which may add
 * or remove nodes meanwhile. Removal therefore only leaves a null slot, and Compact closes the
 * gaps once no pump runs. Frame destruction is queued while a resume is in progress.
 */
#include "platform/async/TaskScheduler.h"

#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Async {

namespace {
struct State {
    std::vector<WaitNode*> nodes;
    uint64_t nextSeq = 1;
    bool holes = false;
    int pumping = 0;
    int resumeDepth = 0;
    std::vector<std::function<void()>> deferred;
    bool cancelAll = false;
};
State& S() {
    static State s;
    return s;
}

// Moving entries under a running pump would upset its index, so it waits. Slots are renumbered
// because Remove finds a node by its slot.
void Compact() {
    auto& s = S();
    if (!s.holes || s.pumping) return;
    std::erase(s.nodes, nullptr);
    for (size_t i = 0; i < s.nodes.size(); ++i) s.nodes[i]->slot = static_cast<int>(i);
    s.holes = false;
}
}  // namespace

WaitNode::~WaitNode() {
    if (slot >= 0) TaskScheduler::Remove(this);
}

void TaskScheduler::Add(WaitNode* node) {
    auto& s = S();
    node->seq = s.nextSeq++;
    node->slot = static_cast<int>(s.nodes.size());
    s.nodes.push_back(node);
}

void TaskScheduler::Remove(WaitNode* node) {
    auto& s = S();
    if (node->slot >= 0 && node->slot < static_cast<int>(s.nodes.size()) && s.nodes[node->slot] == node) {
        s.nodes[node->slot] = nullptr;
        s.holes = true;
    }
    node->slot = -1;
}

size_t TaskScheduler::WaitingCount() {
    size_t n = 0;
    for (auto* node : S().nodes)
        if (node) ++n;
    return n;
}

void TaskScheduler::Pump(WaitPhase phase) {
    auto& s = S();
    // With nextSeq at 7, a node added during this pump gets 7 or more and is skipped until the
    // next one.
    uint64_t limit = s.nextSeq;
    ++s.pumping;
    // Indexed, with the size read again each time, because resumed code may append and reallocate
    // the vector.
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        WaitNode* node = s.nodes[i];
        if (!node || node->phase != phase || node->seq >= limit) continue;
        bool cancel = s.cancelAll || node->frameToken.IsCancellationRequested() ||
                      node->explicitToken.IsCancellationRequested();
        bool ready = cancel;
        if (!ready) {
            try {
                ready = node->Ready();
            } catch (...) {
                node->error = std::current_exception();
                ready = true;
            }
        }
        if (!ready) continue;
        node->cancelled = cancel;
        // Detached before the resume, which may destroy the node; with slot at -1 its destructor
        // leaves the list alone.
        s.nodes[i] = nullptr;
        s.holes = true;
        node->slot = -1;
        CancellationToken::SetCurrent(node->frameToken);
        {
            ResumeScope scope;
            node->handle.resume();  // exceptions end in the coroutine's promise
        }
        CancellationToken::SetCurrent({});
    }
    --s.pumping;
    Compact();
    FlushDeferred();
}

void TaskScheduler::CancelAll() {
    auto& s = S();
    s.cancelAll = true;
    // The round limit ends the loop even if a coroutine catches the cancellation and waits again.
    for (int round = 0; round < 16 && WaitingCount() > 0; ++round) {
        for (WaitPhase p : {WaitPhase::FixedUpdate, WaitPhase::Update, WaitPhase::EndOfFrame}) {
            // Every node counts, whatever its sequence.
            s.nextSeq += 1;
            Pump(p);
        }
    }
    s.cancelAll = false;
    // Frames that still wait after that swallow cancellation; drop them from the lists.
    for (auto* node : s.nodes)
        if (node) node->slot = -1;
    s.nodes.clear();
    s.holes = false;
    FlushDeferred();
}

TaskScheduler::ResumeScope::ResumeScope() {
    ++S().resumeDepth;
}
TaskScheduler::ResumeScope::~ResumeScope() {
    --S().resumeDepth;
}
bool TaskScheduler::Resuming() {
    return S().resumeDepth > 0;
}

void TaskScheduler::DeferDestroy(std::function<void()> destroy) {
    if (!Resuming()) {
        destroy();
        return;
    }
    S().deferred.push_back(std::move(destroy));
}

void TaskScheduler::FlushDeferred() {
    auto& s = S();
    if (s.resumeDepth > 0) return;
    while (!s.deferred.empty()) {
        // The batch is moved out so that callbacks queued while it runs land in a fresh list,
        // handled by the next pass.
        auto batch = std::move(s.deferred);
        s.deferred.clear();
        for (auto& d : batch) d();
    }
}

}  // namespace Platform::Async
