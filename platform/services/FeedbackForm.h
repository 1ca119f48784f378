#pragma once
// The written-feedback form: a report with a title and the player's text, handed to the feedback
// sender. The text itself is never logged.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct FeedbackReport {
    std::string title;
    std::string text;
};

// Where submitted reports go.
class IFeedbackSender {
public:
    virtual ~IFeedbackSender() = default;
    virtual void Send(const FeedbackReport& report) = 0;
};

// Keeps the reports in the process's outbox (FeedbackForm::Outbox): a desktop build has no
// feedback service to send them to.
class OutboxFeedbackSender final : public IFeedbackSender {
public:
    void Send(const FeedbackReport& report) override;
};

class FeedbackForm {
public:
    // The report being written.
    FeedbackReport& CurrentReport() { return _report; }
    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    // Sends the current report (or keeps it in the outbox) and starts a fresh one.
    void Submit();

    // Where reports go: the outbox unless the app sets a feedback service; none goes back to the
    // outbox.
    static void SetSender(std::shared_ptr<IFeedbackSender> sender);
    static const std::vector<FeedbackReport>& Outbox();
    static void ResetForTests();

private:
    FeedbackReport _report;
    bool _open = false;
};

}  // namespace Platform
