/*
 * Passes the finished report to one process-wide sender, then empties the form. Sender and outbox
 * are function-local statics shared by all forms and built on first use; reports sent to the
 * outbox stay there until ResetForTests clears it.
 */
#include "platform/services/FeedbackForm.h"

#include "platform/engine/Log.h"

namespace Platform {

namespace {
std::shared_ptr<IFeedbackSender>& Sender() {
    static std::shared_ptr<IFeedbackSender> sender = std::make_shared<OutboxFeedbackSender>();
    return sender;
}
std::vector<FeedbackReport>& Box() {
    static std::vector<FeedbackReport> box;
    return box;
}
}  // namespace

void OutboxFeedbackSender::Send(const FeedbackReport& report) {
    Box().push_back(report);
}

void FeedbackForm::Submit() {
    Debug::Log("[FeedbackForm] report \"" + _report.title + "\" submitted");
    Sender()->Send(_report);
    // Cleared only after Send returns, because the sender reads this same object by reference.
    _report = {};
}

void FeedbackForm::SetSender(std::shared_ptr<IFeedbackSender> sender) {
    Sender() = sender ? std::move(sender) : std::make_shared<OutboxFeedbackSender>();
}

const std::vector<FeedbackReport>& FeedbackForm::Outbox() {
    return Box();
}

void FeedbackForm::ResetForTests() {
    SetSender(nullptr);
    Box().clear();
}

}  // namespace Platform
