// World 1 with every place bought, run for an hour of simulated time, headless: the books must
// balance at the end. Each part of the loop brings its own checks as a LoopCheck (a per-frame
// watcher and the final audit); add yours to Checks() below.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/characters/guests/UnitIdleState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/places/modules/EntityModule.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/states/GameStateManager.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::Level::EntityModule;
using Game::Level::ReceptionModule;

constexpr double kFrameStep = 1.0 / 30;
constexpr double kHour = 3600;
// A guest may wait this long in one state (a queue waiting for rooms included) before it counts as stuck.
constexpr double kStuckSeconds = 240;

class WorldLoop : public PlayTest::BootFixture {
protected:
    // What every check may read: the level and the clock.
    struct Level {
        Game::States::GamePlayState* play = nullptr;
        Game::GameManager* gameManager = nullptr;
        ReceptionModule* reception = nullptr;
        EntityModule* entities = nullptr;
        double now = 0;
        // Cash the player's rounds took from the places' piles into the wallet.
        long long collected = 0;
    };
    struct LoopCheck {
        std::string name;
        std::function<void(Level&)> onFrame;
        std::function<void(Level&)> atEnd;
    };

    // Every place of world 1 bought and the reception at its top level (two receptionists).
    static void SeedEverythingBought() {
        for (int area = 1; area <= 4; ++area)
            Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Area" + std::to_string(area), 1);
        for (int room = 0; room <= 7; ++room)
            Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Room" + std::to_string(room), 1);
        Platform::PlayerPrefs::SetInt("LvlHotel1Reception0", 2);
        Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Cleaner0", 1);
    }

    // The player's rounds, every ten seconds: every dirty room is cleaned and every pile taken.
    static void PlayerRounds(Level& level) {
        auto& gm = *level.gameManager;
        for (auto* room : gm.Rooms) {
            if (!room || !room->IsUsed) continue;
            auto* spot = room->CleanSpot();
            spot->Model().Duration = 0;
            spot->FireItemFinishedByPlayer();
        }
        auto take = [&](Game::Level::EntityModel& model) {
            if (model.Cash <= 0) return;
            level.collected += model.Cash;
            gm.Model->MoorvaleCash() += model.Cash;
            model.Cash = 0;
            gm.Model->SavePlaceCash(model.ID, 0);
        };
        for (auto* room : gm.Rooms) take(room->Model);
        if (gm.Reception) take(gm.Reception->Model);
    }

    // The guests' part of the books.
    static LoopCheck GuestChecks() {
        struct Seen {
            int switches = -1;
            double since = 0;
        };
        auto seen = std::make_shared<std::map<const Game::Level::Unit::UnitController*, Seen>>();
        auto worst = std::make_shared<double>(0);
        auto onFrame = [seen, worst](Level& level) {
            for (auto& guest : level.reception->Customers()) {
                auto& s = (*seen)[guest.get()];
                if (s.switches != guest->StateSwitches()) {
                    s.switches = guest->StateSwitches();
                    s.since = level.now;
                }
                if (level.now - s.since > *worst) *worst = level.now - s.since;
            }
        };
        auto atEnd = [worst](Level& level) {
            auto* r = level.reception;
            EXPECT_GT(r->CheckIns(), 100) << "guests flow through the rooms all hour";
            EXPECT_EQ(r->CustomersCreated(), r->CustomersRemoved() + static_cast<int>(r->Customers().size()))
                << "every guest that came in has left or is still in the level";
            for (auto& guest : r->Customers()) EXPECT_NE(guest->CurrentState(), nullptr) << "a live state";
            EXPECT_LT(*worst, kStuckSeconds) << "no guest stays stuck in one state";
            EXPECT_GE(r->CustomersRemoved(), r->CheckIns() - 10) << "checked-in guests leave again";
        };
        return {"guests", onFrame, atEnd};
    }

    // Fees paid into the places equal the cash the player collected plus what still lies in piles.
    static LoopCheck CashChecks() {
        auto atEnd = [](Level& level) {
            auto& gm = *level.gameManager;
            long long fees = level.reception->FeesPaid();
            long long lying = gm.Reception->Model.Cash;
            for (auto* room : gm.Rooms) {
                fees += room->FeesPaid;
                lying += room->Model.Cash;
            }
            EXPECT_GT(fees, 0);
            EXPECT_EQ(fees, level.collected + lying);
        };
        return {"cash", nullptr, atEnd};
    }

    // The cleaner of area 1 cleans its rooms before the player's rounds come by.
    static LoopCheck CleanerChecks() {
        struct Count {
            int byStaff = 0;
            void OnFinished(Game::Level::ItemController*) { ++byStaff; }
        };
        auto count = std::make_shared<Count>();
        auto subscribed = std::make_shared<bool>(false);
        auto onFrame = [count, subscribed](Level& level) {
            if (*subscribed) return;
            *subscribed = true;
            for (auto* room : level.gameManager->Rooms)
                if (room->Model.Area == 1)
                    room->CleanSpot()->ITEM_FINISHED() += {count.get(), &Count::OnFinished};
        };
        auto atEnd = [count](Level& level) {
            ASSERT_EQ(level.gameManager->Cleaners.size(), 1u);
            EXPECT_GT(count->byStaff, 20) << "the cleaner works through the hour";
            for (auto* room : level.gameManager->Rooms)
                if (room->Model.Area == 1)
                    room->CleanSpot()->ITEM_FINISHED() -= {count.get(), &Count::OnFinished};
        };
        return {"cleaner", onFrame, atEnd};
    }

    static std::vector<LoopCheck> Checks() { return {GuestChecks(), CashChecks(), CleanerChecks()}; }
};

TEST_F(WorldLoop, AnHourWithEveryPlaceBoughtKeepsTheBooks) {
    SeedEverythingBought();
    auto* start = Boot();
    ASSERT_TRUE(RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }));
    Level level;
    level.play = dynamic_cast<Game::States::GamePlayState*>(
        start->Context()->Get<Game::States::GameStateManager>().Current());
    ASSERT_NE(level.play, nullptr);
    level.gameManager = Game::States::GamePlayState::gameManager.lock().get();
    ASSERT_NE(level.gameManager, nullptr);
    for (auto& m : level.play->LevelModules()) {
        if (auto* r = dynamic_cast<ReceptionModule*>(m.get())) level.reception = r;
        if (auto* e = dynamic_cast<EntityModule*>(m.get())) level.entities = e;
    }
    ASSERT_NE(level.reception, nullptr);
    ASSERT_NE(level.reception->Reception(), nullptr);
    ASSERT_EQ(level.reception->ItemsMap().size(), 2u) << "both desks open at the top level";

    const auto checks = Checks();
    Platform::Application::SetHeadlessFrameStep(kFrameStep);
    double nextRound = 10;
    for (level.now = 0; level.now < kHour; level.now += kFrameStep) {
        RunFrames(1);
        for (auto& c : checks)
            if (c.onFrame) c.onFrame(level);
        if (level.now >= nextRound) {
            PlayerRounds(level);
            nextRound += 10;
        }
    }
    for (auto& c : checks) {
        SCOPED_TRACE(c.name);
        if (c.atEnd) c.atEnd(level);
    }
}

}  // namespace
