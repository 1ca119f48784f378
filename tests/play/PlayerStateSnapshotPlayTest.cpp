// The player-state snapshot in a booted level: its parameters in order and matching the level,
// an action snapshot after a progress gain, and the world unbound when its play state ends.
#include <gtest/gtest.h>

#include "game/level/places/rooms/RoomController.h"
#include "game/services/PlayerStateSnapshotService.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "tests/play/BootSupport.h"

using Brisko::Analytics::AnalyticsManager;
using Game::Services::PlayerStateSnapshotService;
using Game::States::GamePlayState;

namespace {

// Boots a level, makes the snapshot service log in three ways (a direct call, a progress gain, the
// end of the session) and reads the results back from the analytics event list. Each stage copies
// that list anew, takes its newest snapshot and compares parameters as text. The stages build on
// one another: the parameter list is checked before any action exists, and the session ends last
// because the service stops there.
class SnapshotPlay : public PlayTest::BootFixture {
protected:
    // Searches from the back, so the newest snapshot wins over earlier ones. The pointer leads
    // into the caller's vector and dangles once that vector is reassigned, so look it up again
    // after each refresh.
    static const AnalyticsManager::Event* Last(const std::vector<AnalyticsManager::Event>& events) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->Name == "player_state_snapshot") return &*it;
        return nullptr;
    }
    // An absent parameter yields a marker text, so a comparison fails with a readable message.
    static std::string Value(const AnalyticsManager::Event& e, const std::string& name) {
        for (const auto& p : e.Params)
            if (p.ParamName == name) return p.Text();
        return "<missing>";
    }
};

TEST_F(SnapshotPlay, ASnapshotDescribesTheLevelAndAProgressActionSendsOneAtOnce) {
    auto* start = Boot();
    ASSERT_TRUE(start);
    ASSERT_TRUE(RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }));
    auto gm = GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm);
    auto* service = PlayerStateSnapshotService::Instance();
    ASSERT_TRUE(service->IsRunning());

    service->LogSnapshot("periodic");
    auto events = AnalyticsManager::AllEvents();
    const auto* snapshot = Last(events);
    ASSERT_NE(snapshot, nullptr);
    std::vector<std::string> names;
    for (const auto& p : snapshot->Params) names.push_back(p.ParamName);
    // Comparing whole vectors makes an extra, absent or reordered name fail.
    EXPECT_EQ(names,
              (std::vector<std::string>{"session_time", "playtime_total", "hotel_number", "prestige_loop",
                                        "current_area", "current_money", "current_gems", "income_per_minute",
                                        "rooms_unlocked", "rooms_upgraded", "staff_count", "customers_served",
                                        "idle_rooms", "pending_customers", "seconds_since_last_unlock",
                                        "ads_watched_session", "ads_watched_total", "trigger", "play_mode"}))
        << "last_action and last_action_entity are empty before any action, so they are not sent";
    // No frame runs between the logged snapshot and this gathering, so both describe the same
    // moment of the level.
    const auto figures = PlayerStateSnapshotService::Gather(*gm);
    EXPECT_EQ(Value(*snapshot, "hotel_number"), "Hotel" + std::to_string(gm->Model->Hotel));
    EXPECT_EQ(Value(*snapshot, "rooms_unlocked"), std::to_string(figures.RoomsUnlocked));
    EXPECT_EQ(Value(*snapshot, "staff_count"), std::to_string(gm->Cleaners.size() + gm->Loaders.size()));
    EXPECT_GE(figures.CurrentArea, 1);
    EXPECT_EQ(Value(*snapshot, "trigger"), "periodic");

    // No frames are run after the gain, so the snapshot has to go out within this call. Otherwise
    // the newest one would still carry the "periodic" trigger.
    gm->FireAddGameProgress({}, 1, Game::ProgressActionType::RoomUpgrade, "room_1");
    events = AnalyticsManager::AllEvents();
    snapshot = Last(events);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(Value(*snapshot, "trigger"), "action");
    EXPECT_EQ(Value(*snapshot, "last_action"), "RoomUpgrade");
    EXPECT_EQ(Value(*snapshot, "last_action_entity"), "room_1");

    service->OnSessionEnd();
    EXPECT_FALSE(service->IsRunning());
    events = AnalyticsManager::AllEvents();
    EXPECT_EQ(Value(*Last(events), "trigger"), "session_end");
    // Unbound: a later progress gain of that world sends nothing.
    auto snapshots = [] {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : AnalyticsManager::AllEvents()) n += e.Name == "player_state_snapshot";
        return n;
    };
    const size_t before = snapshots();
    // The same gain sent a snapshot earlier, so an unchanged count shows that ending the session
    // made the difference. The held gm keeps the world alive for this call.
    gm->FireAddGameProgress({}, 1, Game::ProgressActionType::RoomUpgrade, "room_1");
    EXPECT_EQ(snapshots(), before);
}

}  // namespace
