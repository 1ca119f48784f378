#include "platform/engine/MainThread.h"

#include <deque>
#include <mutex>
#include <vector>

#include "platform/engine/Lockstep.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
std::vector<std::pair<int, std::function<void()>>> g_pollers;
int g_nextPoller = 1;

void RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception in a main-thread action");
    }
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

int MainThread::Drain() {
    // In lockstep, what the workers owe this frame is posted before the queue is taken.
    Lockstep::Settle();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    int ran = 0;
    for (auto& action : batch) {
        RunGuarded(action);
        ++ran;
    }
    // A poller may add or remove pollers: iterate over a copy.
    auto pollers = g_pollers;
    for (auto& [id, poller] : pollers) RunGuarded(poller);
    return ran;
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace Platform

namespace Platform {

int MainThread::AddPoller(std::function<void()> poller) {
    int id = g_nextPoller++;
    g_pollers.emplace_back(id, std::move(poller));
    return id;
}

void MainThread::RemovePoller(int id) {
    std::erase_if(g_pollers, [id](auto& p) { return p.first == id; });
}

}  // namespace Platform
