#pragma once
// The in-app review of the store the game was installed from. A desktop build has no store, so
// the default service answers every request with an error and callers fall back to the store page.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

// A prepared review request; one request serves one launch.
struct ReviewInfo {
    std::string token;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Calls back with the prepared request, or none and an error code.
    virtual void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, std::string error)> done) = 0;
    // Calls back with an error code, empty on success.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(std::string error)> done) = 0;

    static ReviewService& Instance();
    // Replaces the service (tests, a store build); none goes back to the default.
    static void Set(std::shared_ptr<ReviewService> service);
};

}  // namespace Platform
