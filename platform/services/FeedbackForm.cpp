#include "platform/services/FeedbackForm.h"

#include "platform/engine/Log.h"

namespace Platform {

namespace {
std::function<void(const FeedbackReport&)>& Sender() {
    static std::function<void(const FeedbackReport&)> sender;
    return sender;
}
std::vector<FeedbackReport>& Box() {
    static std::vector<FeedbackReport> box;
    return box;
}
}  // namespace

void FeedbackForm::Submit() {
    Debug::Log("[FeedbackForm] report \"" + _report.title + "\" submitted");
    if (Sender()) {
        Sender()(_report);
    } else {
        Box().push_back(_report);
    }
    _report = {};
}

void FeedbackForm::SetSender(std::function<void(const FeedbackReport&)> sender) {
    Sender() = std::move(sender);
}

const std::vector<FeedbackReport>& FeedbackForm::Outbox() {
    return Box();
}

void FeedbackForm::ResetForTests() {
    Sender() = nullptr;
    Box().clear();
}

}  // namespace Platform
