// World 1 with every place bought, run for an hour of simulated time, headless: the books must
// balance at the end. Each part of the loop brings its own checks as a LoopCheck (a per-frame
// watcher and the final audit); add yours to Checks() below.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/guests/UnitIdleState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/places/modules/EntityModule.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/states/GameStateManager.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::Level::EntityModule;
using Game::Level::ReceptionModule;
using Game::Level::UtilityModule;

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
        UtilityModule* supplies = nullptr;
        double now = 0;
        // Cash the player's rounds took from the places' piles into the wallet.
        long long collected = 0;
        // Dishes the player's rounds brought to the restaurant's tables.
        long long served = 0;
        // Supplies the player brought himself, to spots no loader came to, and since when each waits.
        long long refilledByPlayer = 0;
        std::map<const Game::Level::ItemController*, double> waitingSince;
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
        for (const char* station :
             {"WC1", "Sauna2", "TeaRoom3", "Restaurant1", "FishFootMassage1", "Loader0"})
            Platform::PlayerPrefs::SetInt(std::string("IsPurchasedHotel1") + station, 1);
    }

    // Every station of the level, the cabin ones first.
    static std::vector<Game::Level::StationController*> Stations(Game::GameManager& gm) {
        std::vector<Game::Level::StationController*> all;
        for (auto* s : gm.Toilets) all.push_back(s);
        for (auto* s : gm.Saunas) all.push_back(s);
        for (auto* s : gm.TeaRooms) all.push_back(s);
        for (auto* s : gm.FishFootMassages) all.push_back(s);
        if (gm.Restaurant) all.push_back(gm.Restaurant);
        return all;
    }

    // The player's rounds, every ten seconds: every dirty room is cleaned, every guest's request
    // brought, every sleeping guest woken and every pile taken.
    static void PlayerRounds(Level& level) {
        auto& gm = *level.gameManager;
        for (auto* room : gm.Rooms) {
            if (!room) continue;
            if (auto* request = room->ItemRequestController(); request && request->isAvailable) {
                request->Model().Duration = 0;
                request->FirePlayerDoQuest();
                request->FireItemFinished();
            }
            if (auto* sleep = room->ItemSleepController(); sleep && sleep->isAvailable) {
                sleep->Model().Duration = 0;
                sleep->FireItemFinishedByPlayer();
            }
            if (!room->IsUsed) continue;
            for (const auto& item : room->Items()) item->Model().Duration = 0;
            for (const auto& item : room->Items()) item->FireItemFinishedByPlayer();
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
        for (auto* station : Stations(gm)) take(station->Model);
        if (auto* restaurant = gm.Restaurant) {
            for (auto& [table, free] : restaurant->TablesMap()) {
                take(*table->tableModel);
                // No waiter in world 1: the player brings every dish a guest waits for.
                for (auto& dish : table->lstFoodController) {
                    if (!dish->IsAvailable) continue;
                    ++level.served;
                    dish->Model().Duration = 0;
                    dish->FirePlayerDoQuest();
                    dish->FireItemFinished();
                }
            }
        }
        // A cabin or towel shelf that waited a minute without a loader coming gets its supply from him
        // (the loader's own search after a delivery never looks for tea, so the tea room needs him).
        std::vector<Game::Level::ItemToiletController*> supplied;
        for (auto* list : {&gm.Toilets})
            for (auto* s : *list)
                for (auto& [cabin, free] : s->CabinesMap()) supplied.push_back(cabin);
        for (auto* list : {&gm.Saunas, &gm.TeaRooms})
            for (auto* s : *list)
                for (auto& [cabin, free] : s->CabinesMap()) supplied.push_back(cabin);
        for (auto* m : gm.FishFootMassages)
            for (auto& [towel, full] : m->TowelControllerDictionary()) supplied.push_back(towel);
        for (auto* spot : supplied) {
            const bool waiting = std::find(gm.Items().begin(), gm.Items().end(), spot) != gm.Items().end();
            if (!waiting) {
                level.waitingSince.erase(spot);
                continue;
            }
            auto [it, fresh] = level.waitingSince.emplace(spot, level.now);
            if (fresh || level.now - it->second < 60) continue;
            level.waitingSince.erase(it);
            ++level.refilledByPlayer;
            spot->Model().Duration = 0;
            spot->FirePlayerDoQuest();
            spot->FireItemFinished();
        }
        // And he wipes the foot massage's dirty seats.
        for (auto* massage : gm.FishFootMassages)
            for (auto& [seat, free] : massage->CabinesMap()) {
                if (free || std::find(gm.Items().begin(), gm.Items().end(), seat) == gm.Items().end())
                    continue;
                seat->Model().Duration = 0;
                seat->FireItemFinishedByPlayer();
            }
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
            // A checked-in guest still here is in a room, at a station's spot or in its queue, or on
            // the way between them (a few).
            auto& gm = *level.gameManager;
            int places = static_cast<int>(gm.Rooms.size()) + 10;
            for (auto* station : Stations(gm))
                places += static_cast<int>(station->Line().PlaceUnitMap().size());
            for (auto* list : {&gm.Toilets})
                for (auto* s : *list) places += static_cast<int>(s->CabinesMap().size());
            for (auto* list : {&gm.Saunas, &gm.TeaRooms})
                for (auto* s : *list) places += static_cast<int>(s->CabinesMap().size());
            for (auto* m : gm.FishFootMassages) places += static_cast<int>(m->CabinesMap().size());
            if (gm.Restaurant) places += static_cast<int>(gm.Restaurant->TablesMap().size());
            EXPECT_GE(r->CustomersRemoved(), r->CheckIns() - places) << "checked-in guests leave again";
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
            long long stationFees = 0;
            for (auto* station : Stations(gm)) {
                SCOPED_TRACE(station->ID());
                EXPECT_GT(station->FeesPaid(), 0) << "every bought station earns through the hour";
                stationFees += station->FeesPaid();
                lying += station->Model.Cash;
            }
            if (auto* restaurant = gm.Restaurant)
                for (auto& [table, free] : restaurant->TablesMap()) lying += table->tableModel->Cash;
            fees += stationFees;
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
                    for (const auto& item : room->Items())
                        item->ITEM_FINISHED() += {count.get(), &Count::OnFinished};
        };
        auto atEnd = [count](Level& level) {
            ASSERT_EQ(level.gameManager->Cleaners.size(), 1u);
            EXPECT_GT(count->byStaff, 20) << "the cleaner works through the hour";
            for (auto* room : level.gameManager->Rooms)
                if (room->Model.Area == 1)
                    for (const auto& item : room->Items())
                        item->ITEM_FINISHED() -= {count.get(), &Count::OnFinished};
        };
        return {"cleaner", onFrame, atEnd};
    }

    // The loader keeps the cabins and towel shelves going: every item taken out of the supply room is
    // used, thrown away or still carried; every item used reached a spot that waited for it; every
    // cabin's visits are the ones its deliveries bought less what is still in stock.
    static LoopCheck SupplyChecks() {
        struct Count {
            std::map<const Game::Level::ItemController*, int> deliveries, visits;
            void OnDelivered(Game::Level::ItemController* s) { ++deliveries[s]; }
            void OnVisit(Game::Level::ItemController* s) { ++visits[s]; }
        };
        auto count = std::make_shared<Count>();
        auto subscribed = std::make_shared<bool>(false);
        auto spots = [](Game::GameManager& gm) {
            std::vector<Game::Level::ItemToiletController*> all;
            for (auto* list : {&gm.Toilets})
                for (auto* s : *list)
                    for (auto& [cabin, free] : s->CabinesMap()) all.push_back(cabin);
            for (auto* list : {&gm.Saunas, &gm.TeaRooms})
                for (auto* s : *list)
                    for (auto& [cabin, free] : s->CabinesMap()) all.push_back(cabin);
            return all;
        };
        auto towels = [](Game::GameManager& gm) {
            std::vector<Game::Level::ItemToiletController*> all;
            for (auto* m : gm.FishFootMassages)
                for (auto& [towel, full] : m->TowelControllerDictionary()) all.push_back(towel);
            return all;
        };
        auto onFrame = [count, subscribed, spots, towels](Level& level) {
            if (*subscribed) return;
            *subscribed = true;
            for (auto* cabin : spots(*level.gameManager)) {
                cabin->ITEM_FINISHED() += {count.get(), &Count::OnDelivered};
                cabin->UNIT_LEFT_TOILET_CABINE() += {count.get(), &Count::OnVisit};
            }
            for (auto* towel : towels(*level.gameManager))
                towel->ITEM_FINISHED() += {count.get(), &Count::OnDelivered};
        };
        auto atEnd = [count, spots, towels](Level& level) {
            ASSERT_NE(level.supplies, nullptr);
            const auto& books = level.supplies->SupplyBooks();
            const auto carried = static_cast<long long>(level.supplies->Inventories().size());
            EXPECT_GT(books.used, 20) << "the loader refills the stations all hour";
            EXPECT_EQ(books.taken, books.used + books.disposed + carried)
                << "taken out of the room = used + thrown away + carried";
            long long delivered = 0;
            for (auto& [spot, n] : count->deliveries) delivered += n;
            EXPECT_EQ(delivered, books.used + level.refilledByPlayer)
                << "no item was used up at a spot that did not want it";
            for (auto* cabin : spots(*level.gameManager)) {
                SCOPED_TRACE(cabin->ID);
                const int stock = cabin->VisitsCountMax - cabin->VisitsCount;
                EXPECT_EQ(count->deliveries[cabin] * cabin->VisitsCountMax, count->visits[cabin] + stock)
                    << "visits = what the deliveries bought - what is left (a guest inside is counted on "
                       "leaving)";
            }
            for (auto* towel : towels(*level.gameManager))
                EXPECT_GT(count->deliveries[towel], 0) << towel->ID;
            for (auto* cabin : spots(*level.gameManager)) {
                cabin->ITEM_FINISHED() -= {count.get(), &Count::OnDelivered};
                cabin->UNIT_LEFT_TOILET_CABINE() -= {count.get(), &Count::OnVisit};
            }
            for (auto* towel : towels(*level.gameManager))
                towel->ITEM_FINISHED() -= {count.get(), &Count::OnDelivered};
            EXPECT_GT(level.served, 0) << "the restaurant's guests were served";
        };
        return {"supplies", onFrame, atEnd};
    }

    static std::vector<LoopCheck> Checks() {
        return {GuestChecks(), CashChecks(), CleanerChecks(), SupplyChecks()};
    }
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
        if (auto* u = dynamic_cast<UtilityModule*>(m.get())) level.supplies = u;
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
