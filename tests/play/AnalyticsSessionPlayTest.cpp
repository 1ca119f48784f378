// A whole session's analytics on the executable's own services: once signed in, events carry the
// backend's player id; quitting sends the world's last snapshot while the backend sink still
// takes it, and that snapshot is in the queue the next session delivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/analytics/AnalyticsManager.h"
#include "kit/backend/APIManager.h"
#include "platform/engine/Application.h"
#include "platform/services/BackendAnalyticsSink.h"
#include "tests/play/AppRunSupport.h"

namespace {

using Brisko::Analytics::AnalyticsManager;

// Sits in front of the session's sink and notes what passes through on its way there.
class NotingService final : public Platform::IAnalyticsService {
public:
    explicit NotingService(Platform::IAnalyticsService* next) : _next(next) {}
    void LogEvent(std::string_view name, std::span<const Platform::AnalyticsField> fields) override {
        std::string trigger;
        for (const auto& f : fields)
            if (f.Name == "trigger") trigger = f.Text;
        events.emplace_back(std::string(name), trigger);
        _next->LogEvent(name, fields);
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        properties.emplace_back(std::string(name), std::string(value));
        _next->SetUserProperty(name, value);
    }
    void Persist() override { _next->Persist(); }

    std::vector<std::pair<std::string, std::string>> events;  // name, trigger
    std::vector<std::pair<std::string, std::string>> properties;

private:
    Platform::IAnalyticsService* _next;
};

class AnalyticsSession : public PlayTest::AppRunFixture {};

TEST_F(AnalyticsSession, ThePlayerIdIsSetAtSignInAndTheLastSnapshotIsQueuedAtQuit) {
    Platform::BackendAnalyticsSink* sink = nullptr;
    std::shared_ptr<NotingService> noting;
    auto* start = StartApp(7, [&] {
        sink = dynamic_cast<Platform::BackendAnalyticsSink*>(AnalyticsManager::Service());
        ASSERT_NE(sink, nullptr);
        noting = std::make_shared<NotingService>(sink);
        AnalyticsManager::SetService(noting);
    });
    ASSERT_TRUE(start && sink);
    ASSERT_TRUE(RunUntil([start] {
        return start->CurrentStateName() == "GamePlayState" &&
               !Brisko::PlayFabAPI::APIManager::CurrentPlayFabId().empty();
    }));
    OkMessageBoxes(5);
    const std::string id = Brisko::PlayFabAPI::APIManager::CurrentPlayFabId();
    ASSERT_FALSE(noting->properties.empty());
    for (const auto& property : noting->properties)
        EXPECT_EQ(property, (std::pair<std::string, std::string>{"pfid", id}));

    Platform::Application::SendQuit();
    const std::pair<std::string, std::string> last{"player_state_snapshot", "session_end"};
    EXPECT_EQ(std::count(noting->events.begin(), noting->events.end(), last), 1);
    bool queued = false;
    for (const auto& e : sink->Queue().Entries())
        queued |= e.Body.find("\"session_end\"") != std::string::npos;
    EXPECT_TRUE(queued) << "the last snapshot waits in the queue for the next session";
}

}  // namespace
