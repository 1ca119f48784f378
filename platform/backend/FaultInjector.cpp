/*
 * Keeps an ordered list of fault rules under one mutex; Take hands out the first that fits and
 * counts down its uses.
 */
#include "platform/backend/FaultInjector.h"

#include <algorithm>

namespace Platform::Backend {

void FaultInjector::Add(FaultRule rule) {
    std::lock_guard lock(_mutex);
    _rules.push_back(std::move(rule));
}

void FaultInjector::Clear() {
    std::lock_guard lock(_mutex);
    _rules.clear();
}

std::optional<FaultRule> FaultInjector::Take(const std::vector<std::string>& operations) {
    std::lock_guard lock(_mutex);
    // Rules are tried in the order they were added, so an earlier rule with an empty Operation
    // hides later specific ones while it lasts.
    for (auto it = _rules.begin(); it != _rules.end(); ++it) {
        const bool matches = it->Operation.empty() || std::find(operations.begin(), operations.end(),
                                                                it->Operation) != operations.end();
        if (!matches || it->Remaining == 0) continue;
        // Copied before the countdown, because erase destroys the element.
        FaultRule rule = *it;
        // Remaining 2 serves two calls and is then removed; a negative value is never counted
        // down.
        if (it->Remaining > 0 && --it->Remaining == 0) _rules.erase(it);
        return rule;
    }
    return std::nullopt;
}

}  // namespace Platform::Backend
