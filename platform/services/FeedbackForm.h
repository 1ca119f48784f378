#pragma once
// The written-feedback form: a report with a title and the player's text. Reports wait in an
// outbox in the process until a sender is set (none is, on a desktop build); the text itself is
// never logged.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct FeedbackReport {
    std::string title;
    std::string text;
};

class FeedbackForm {
public:
    // The report being written.
    FeedbackReport& CurrentReport() { return _report; }
    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    // Sends the current report (or keeps it in the outbox) and starts a fresh one.
    void Submit();

    // Replaces where reports go (tests, a build with a feedback service).
    static void SetSender(std::function<void(const FeedbackReport&)> sender);
    static const std::vector<FeedbackReport>& Outbox();
    static void ResetForTests();

private:
    FeedbackReport _report;
    bool _open = false;
};

}  // namespace Platform
