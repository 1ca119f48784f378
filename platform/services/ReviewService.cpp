/*
 * Answers review requests at once with an error while no other service is registered, so a
 * caller's callback still runs. Instance looks up the registered service on every call, which lets
 * Set take effect immediately.
 */
#include "platform/services/ReviewService.h"

namespace Platform {

namespace {

class NoStoreReviewService : public ReviewService {
public:
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> done) override {
        if (done) done(std::nullopt, "no in-app review on this platform");
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void(std::string)> done) override {
        if (done) done("no in-app review on this platform");
    }
};

std::shared_ptr<ReviewService>& Current() {
    static std::shared_ptr<ReviewService> current;
    return current;
}

}  // namespace

ReviewService& ReviewService::Instance() {
    static NoStoreReviewService fallback;
    // The reference does not share ownership; a later Set may destroy the service behind it.
    return Current() ? *Current() : fallback;
}

void ReviewService::Set(std::shared_ptr<ReviewService> service) {
    Current() = std::move(service);
}

}  // namespace Platform
