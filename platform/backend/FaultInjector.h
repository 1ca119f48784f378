#pragma once
// Faults on the backend road for tests: answers held back for some frames or milliseconds,
// forced errors, no answer at all, damaged answers. A rule names the operation it hits
// ("LoginWithCustomId", "ExecuteFunction", a function name such as "MailGet", or "" for any)
// and how many times it applies. Thread-safe: the function host reads it on its server threads.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

enum class FaultKind { None, Error, NoAnswer, Malformed };

struct FaultRule {
    std::string Operation;
    int LatencyFrames = 0;
    int LatencyMs = 0;
    FaultKind Kind = FaultKind::None;
    BackendError Error = BackendError::Make(BackendErrorCode::ServiceUnavailable, "Injected failure");
    int HttpStatus = 500;  // the function host's status for Error
    int Remaining = -1;    // -1: every time
};

class FaultInjector {
public:
    void Add(FaultRule rule);
    void Clear();
    // The first rule for the operation (or any of the names), used up by one; none when no rule applies.
    std::optional<FaultRule> Take(const std::vector<std::string>& operations);

private:
    std::mutex _mutex;
    std::vector<FaultRule> _rules;
};

}  // namespace Platform::Backend
