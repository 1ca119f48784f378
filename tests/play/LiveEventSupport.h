/*
 * Builds a complete live-event world in the test's process, so a test can drive the client and the
 * server together. Server and device clocks both read NowMs, which adds a manual offset to the
 * engine clock, so running frames or raising the offset moves the two sides equally. SetUp builds
 * server, login, game and manager in that order, and TearDown takes them apart from the manager
 * backwards. The manager is added but not initialized, so a test can still change the title data
 * before calling Initialize.
 */
#pragma once
// A live event under the test's hand: an embedded server with the game's functions on the test's
// clock, a signed-in player, the device clock following it, a game in world 2 and a real
// live-event manager. Event rows for the title data come from Row.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/SmallHudViews.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/backend/APIManager.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "server/GameFunctions.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/kit/utils/ScriptedClock.h"

namespace LiveEventTest {

using Game::LiveOps::LiveOpsManager;
using json = nlohmann::json;

constexpr int64_t kStartMs = 1'800'000'000'000;  // 2027-01-15 08:00 UTC
constexpr int64_t kHourMs = 3600'000;

// Event 4 runs from an hour before the test starts for two days; one group, 50 shown.
inline json Row(int id, int64_t startMs, int64_t endMs) {
    auto date = [](int64_t ms) {
        const std::time_t t = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
        return std::string(buf);
    };
    return {
        {"Id", id},         {"StartTime", date(startMs)}, {"EndTime", date(endMs)}, {"LeaderboardSkin", 107},
        {"RewardSkin", -1}, {"LeaderboardSize", 50},      {"LeaderboardCount", 1},  {"Mascot", "Xmas"}};
}

// A derived fixture runs this SetUp before its own and this TearDown after its own, because its
// steps use the server, backend and manager held here.
class EventFixture : public GameScreenTest::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        // Seconds relies on this step: at 0.25 s a frame, four frames make one second.
        Platform::Application::SetHeadlessFrameStep(0.25);
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        Orl::Config::ConfigManager::Init();
        Server::Backend::BackendSettings settings;
        settings.PasswordIterations = 1000;
        // The store's purchases are signed and checked by the server.
        settings.Payload = {"TestPayloadKey0123456789", "1029384756102938"};
        settings.ReceiptSecret = "TestReceiptSecret-0123456789abcdef";
        server = std::make_shared<Server::Backend::BackendServer>(settings,
                                                                  ":memory:", Platform::Paths::ContentDir());
        Server::GameFunctions::Register(*server);
        server->SetClock([this] { return NowMs(); });
        events = json::array({Row(4, kStartMs - kHourMs, kStartMs + 48 * kHourMs)});
        server->SetTitleData("LiveOpsConfig", events.dump());
        backend = std::make_shared<Server::Backend::EmbeddedBackend>(server);
        Brisko::PlayFabAPI::APIManager::SetBackend(backend);
        // Both callbacks are empty, so the login's outcome is read from IsClientLoggedIn after two
        // frames.
        backend->LoginWithCustomId(
            "life", true, {}, [](const auto&) {}, [](const auto&) {});
        Frames(2);
        ASSERT_TRUE(backend->IsClientLoggedIn());
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] { return NowMs(); }));

        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Gem\":0,\"Clover\":0,\"Hotel\":2}");
        gm = std::make_unique<Game::GameManager>(config);
        // The lambda reads gm at each call, so it follows the pointer when gm is replaced or
        // reset.
        Orl::OrlUtil::Level.Override(SeamFakes::Level([this] { return gm.get(); }));
        managerObject = Platform::GameObject::Create("LiveOps");
        manager = managerObject->AddComponent<LiveOpsManager>();
    }
    void TearDown() override {
        // The manager goes first, and two frames run while the game, clocks and backend still
        // exist, so work still pending does not meet a half-removed world.
        Platform::Object::DestroyImmediate(managerObject);
        Frames(2);
        gm.reset();
        Dask::Utils::ManualSingletons::ResetAllForTests();
        Orl::OrlUtil::Level.Reset();
        // The override's lambda captures this fixture, so it must not outlive the test.
        Dask::Utils::DateUtils::Clock.Reset();
        Brisko::PlayFabAPI::APIManager::SetBackend(nullptr);
        backend.reset();
        server.reset();
        ShippedContentFixture::TearDown();
    }
    // With offsetMs at 4000 and the engine clock at 2.5 s, the result is kStartMs + 6500.
    int64_t NowMs() const {
        return kStartMs + offsetMs + static_cast<int64_t>(Platform::Clock::NowSeconds() * 1000);
    }
    void Seconds(int n) { Frames(n * 4); }
    // Another player's catches, reported straight to the server four seconds apart.
    void RivalCatches(int n) {
        auto rival = server->LoginWithCustomId("rival", true, {});
        ASSERT_TRUE(rival.Ok());
        // Only the offset moves here and no frames run, so three catches put both clocks 12
        // seconds ahead before the client has updated. A failed ASSERT leaves this helper only,
        // not the calling test.
        for (int i = 0; i < n; ++i) {
            offsetMs += 4000;
            auto out = server->ExecuteFunction(rival.Value->SessionTicket, "LiveOpsReportCatch",
                                               {{"LiveOpsId", 4}, {"Poison", 1}},
                                               Server::Backend::FunctionRoad::Cloud);
            ASSERT_TRUE(out.Ok());
        }
    }

    int64_t offsetMs = 0;
    json events;
    std::shared_ptr<Server::Backend::BackendServer> server;
    std::shared_ptr<Server::Backend::EmbeddedBackend> backend;
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Platform::GameObject* managerObject = nullptr;
    LiveOpsManager* manager = nullptr;
};

}  // namespace LiveEventTest
