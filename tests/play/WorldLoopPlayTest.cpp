// World 1 with every place bought, run for an hour of simulated time, headless, in four chained
// quarter-hours: each quarter starts from the save the one before left (the first from a store
// with everything bought), runs side by side with the others, keeps its own books and ends on a
// recorded model checksum, so a change to the rules names the quarter it broke. Each part of the
// loop brings its own checks as a LoopCheck (a per-frame watcher, which also takes the quarter's
// opening balances on its first frame, and the final audit); add yours to Checks() below. The
// recorder at the end of this file, driven by scripts/record_replays, writes
//   content/Replays/WorldLoop/quarters.json   per quarter: its clock at the end and what it ends on
//   content/Replays/WorldLoop/after-N/        the save quarter N leaves: prefs.json, saves/*.json
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ModelChecksum.h"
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
#include "tests/play/AppRunSupport.h"
#include "tests/play/ReplaySegmentSupport.h"

namespace {

using Game::Level::EntityModule;
using Game::Level::ReceptionModule;
using Game::Level::UtilityModule;

namespace Seg = PlayTest::Segments;
namespace fs = std::filesystem;

constexpr double kFrameStep = 1.0 / 30;
constexpr int kQuarters = 4;
constexpr double kQuarterSeconds = 900;
constexpr unsigned kSeed = 1;
const char* const kRecord = "scripts/record_replays";
// A guest may wait this long in one state (a queue waiting for rooms included) before it counts as
// stuck. Guests are not saved, so a wait is seen within one quarter only.
constexpr double kStuckSeconds = 240;

fs::path Root() {
    return MOORVALE_SOURCE_DIR "/content/Replays/WorldLoop";
}
fs::path ManifestPath() {
    return Root() / "quarters.json";
}
fs::path SaveAfter(int quarter) {
    return Root() / ("after-" + std::to_string(quarter));
}
nlohmann::json LoadManifest() {
    std::ifstream in(ManifestPath());
    if (!in) return {{"seed", kSeed}, {"quarters", nlohmann::json::array()}};
    return nlohmann::json::parse(in);
}

// Where a quarter ended.
struct QuarterEnd {
    // The clock it ends on (where the next quarter's calendar starts), what it leaves to look at
    // and the model it saved.
    double seconds = 0;
    nlohmann::json ends;
    std::string model;
};

class WorldLoop : public PlayTest::AppRunFixture {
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

    // Every place of world 1 bought and the reception at its top level (two receptionists), in
    // the device store of a fresh data folder.
    static void SeedEverythingBought(const fs::path& dataDir) {
        auto store = Platform::SqliteKeyValueStore::Open(dataDir / "prefs.sqlite");
        ASSERT_NE(store, nullptr);
        for (int area = 1; area <= 4; ++area)
            store->SetInt("IsPurchasedHotel1Area" + std::to_string(area), 1);
        for (int room = 0; room <= 7; ++room)
            store->SetInt("IsPurchasedHotel1Room" + std::to_string(room), 1);
        store->SetInt("LvlHotel1Reception0", 2);
        store->SetInt("IsPurchasedHotel1Cleaner0", 1);
        for (const char* station :
             {"WC1", "Sauna2", "TeaRoom3", "Restaurant1", "FishFootMassage1", "Loader0"})
            store->SetInt(std::string("IsPurchasedHotel1") + station, 1);
        ASSERT_TRUE(store->TrySave());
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
            EXPECT_GT(r->CheckIns(), 25) << "guests flow through the rooms all quarter";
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

    // Fees paid into the places in the quarter equal the cash the player collected in it plus what
    // the piles grew by (they open with what the quarter before left in them).
    static LoopCheck CashChecks() {
        struct Books {
            long long fees = 0, lying = 0;
            std::map<std::string, long long> stationFees;
        };
        auto books = [](Level& level) {
            auto& gm = *level.gameManager;
            Books b;
            b.fees = level.reception->FeesPaid();
            b.lying = gm.Reception->Model.Cash;
            for (auto* room : gm.Rooms) {
                b.fees += room->FeesPaid;
                b.lying += room->Model.Cash;
            }
            for (auto* station : Stations(gm)) {
                b.stationFees[station->ID()] = station->FeesPaid();
                b.fees += station->FeesPaid();
                b.lying += station->Model.Cash;
            }
            if (auto* restaurant = gm.Restaurant)
                for (auto& [table, free] : restaurant->TablesMap()) b.lying += table->tableModel->Cash;
            return b;
        };
        auto opening = std::make_shared<std::optional<Books>>();
        auto onFrame = [opening, books](Level& level) {
            if (!*opening) *opening = books(level);
        };
        auto atEnd = [opening, books](Level& level) {
            ASSERT_TRUE(opening->has_value());
            const Books& open = **opening;
            const Books close = books(level);
            EXPECT_GT(close.fees - open.fees, 0);
            for (auto& [id, fees] : close.stationFees)
                EXPECT_GT(fees - open.stationFees.at(id), 0)
                    << id << ": every bought station earns all quarter";
            EXPECT_EQ(close.fees - open.fees, level.collected + close.lying - open.lying)
                << "fees paid = collected + what the piles grew by";
        };
        return {"cash", onFrame, atEnd};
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
            EXPECT_GT(count->byStaff, 5) << "the cleaner works through the quarter";
            for (auto* room : level.gameManager->Rooms)
                if (room->Model.Area == 1)
                    for (const auto& item : room->Items())
                        item->ITEM_FINISHED() -= {count.get(), &Count::OnFinished};
        };
        return {"cleaner", onFrame, atEnd};
    }

    // The loader keeps the cabins and towel shelves going: every item taken out of the supply room in
    // the quarter is used, thrown away or still carried; every item used reached a spot that waited
    // for it; every cabin's visits are the ones its deliveries bought plus the stock it opened with
    // less what is still in stock.
    static LoopCheck SupplyChecks() {
        struct Count {
            UtilityModule::Books opening;
            long long carried = 0;
            std::map<const Game::Level::ItemToiletController*, int> stock;
            std::map<const Game::Level::ItemToiletController*, bool> stockedAtStart;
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
            ASSERT_NE(level.supplies, nullptr);
            count->opening = level.supplies->SupplyBooks();
            count->carried = static_cast<long long>(level.supplies->Inventories().size());
            for (auto* cabin : spots(*level.gameManager)) {
                count->stock[cabin] = cabin->VisitsCountMax - cabin->VisitsCount;
                cabin->ITEM_FINISHED() += {count.get(), &Count::OnDelivered};
                cabin->UNIT_LEFT_TOILET_CABINE() += {count.get(), &Count::OnVisit};
            }
            const auto& waiting = level.gameManager->Items();
            for (auto* towel : towels(*level.gameManager)) {
                count->stockedAtStart[towel] =
                    std::find(waiting.begin(), waiting.end(), towel) == waiting.end();
                towel->ITEM_FINISHED() += {count.get(), &Count::OnDelivered};
            }
        };
        auto atEnd = [count, spots, towels](Level& level) {
            ASSERT_NE(level.supplies, nullptr);
            const auto& books = level.supplies->SupplyBooks();
            const auto& open = count->opening;
            const long long taken = books.taken - open.taken, used = books.used - open.used,
                            disposed = books.disposed - open.disposed;
            const auto carried = static_cast<long long>(level.supplies->Inventories().size());
            EXPECT_GT(used, 0) << "the loader refills the stations in every quarter";
            EXPECT_EQ(taken + count->carried, used + disposed + carried)
                << "taken out of the room + carried at the start = used + thrown away + carried";
            long long delivered = 0;
            for (auto& [spot, n] : count->deliveries) delivered += n;
            EXPECT_EQ(delivered, used + level.refilledByPlayer)
                << "no item was used up at a spot that did not want it";
            for (auto* cabin : spots(*level.gameManager)) {
                SCOPED_TRACE(cabin->ID);
                const int stock = cabin->VisitsCountMax - cabin->VisitsCount;
                EXPECT_EQ(count->deliveries[cabin] * cabin->VisitsCountMax + count->stock.at(cabin),
                          count->visits[cabin] + stock)
                    << "visits = what the deliveries bought + the opening stock - what is left (a guest "
                       "inside is counted on leaving)";
            }
            // A shelf the quarter before left stocked may last this one out.
            for (auto* towel : towels(*level.gameManager))
                EXPECT_TRUE(count->deliveries[towel] > 0 || count->stockedAtStart.at(towel))
                    << towel->ID << " waited from the start and got no towels";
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

    void TearDown() override {
        EndApp();
        calendar.reset();
        AppRunFixture::TearDown();
    }

    // Plays one quarter with every check: from the save the quarter before left (the first from
    // everything bought), on the calendar where that one ended, then quits as the app does and
    // says where it ended.
    void PlayQuarter(int quarter, const nlohmann::json& manifest, QuarterEnd& end);

    std::unique_ptr<Seg::PinnedCalendar> calendar;
};

void WorldLoop::PlayQuarter(int quarter, const nlohmann::json& manifest, QuarterEnd& end) {
    const auto dataDir = Platform::Paths::DataDir();
    double offset = 0;
    for (int q = 1; q < quarter; ++q) offset += manifest["quarters"][q - 1]["seconds"].get<double>();
    if (quarter == 1)
        SeedEverythingBought(dataDir);
    else
        Seg::RestoreSave(SaveAfter(quarter - 1), dataDir);
    if (HasFatalFailure()) return;
    calendar = std::make_unique<Seg::PinnedCalendar>(offset);
    Seg::TakeTodaysAttendance(dataDir, Seg::PinnedCalendar::NowMs() / 1000);
    // Pinned once the services are up (their wiring sets the clocks) and before the boot reads
    // them, and again after it (the player data's reset clears its clock).
    auto* start = StartApp(manifest["seed"].get<unsigned>(), [this] { calendar->PinBackend(); });
    ASSERT_NE(start, nullptr);
    calendar->PinBackend();
    ASSERT_TRUE(RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }, 5000, 120));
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
    for (level.now = 0; level.now < kQuarterSeconds; level.now += kFrameStep) {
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
    end.seconds = Platform::Clock::NowSeconds();
    end.ends = Seg::Landmarks(*level.gameManager);
    Platform::Application::SendQuit();
    EndApp();
    const auto checksum = App::SavedModelChecksum();
    ASSERT_TRUE(checksum) << "no model saved";
    end.model = *checksum;
}

class WorldLoopQuarter : public WorldLoop, public ::testing::WithParamInterface<int> {};

TEST_P(WorldLoopQuarter, KeepsItsOwnBooks) {
    const int quarter = GetParam();
    const auto manifest = LoadManifest();
    const auto& quarters = manifest["quarters"];
    ASSERT_GE(quarters.size(), static_cast<size_t>(quarter))
        << "quarter " << quarter << " is not in " << ManifestPath() << "; " << kRecord << " records it";
    QuarterEnd end;
    PlayQuarter(quarter, manifest, end);
    if (HasFatalFailure()) return;
    const auto& entry = quarters[quarter - 1];
    const std::string hint =
        "quarter " + std::to_string(quarter) + " of content/Replays/WorldLoop went another way (from " +
        (quarter == 1 ? std::string("everything bought") : "after-" + std::to_string(quarter - 1)) +
        "); a change to the rules that means it is recorded again by " + kRecord;
    EXPECT_EQ(end.ends, entry["ends"]) << hint;
    EXPECT_EQ(end.model, entry["model"].get<std::string>()) << hint;
}

INSTANTIATE_TEST_SUITE_P(Recorded, WorldLoopQuarter, ::testing::Range(1, kQuarters + 1),
                         [](const auto& info) { return std::to_string(info.param); });

// Records one quarter: plays it from the save the quarter before left, with every check, and
// writes where it ends and the save it leaves. Opt-in, as it rewrites committed files;
// scripts/record_replays records the quarters in order, each in a process of its own:
//   MOORVALE_RECORD_QUARTER=N build/dev/moorvale_tests --gtest_also_run_disabled_tests
//       --gtest_filter='WorldLoopRecorder.DISABLED_*'
class WorldLoopRecorder : public WorldLoop {};

TEST_F(WorldLoopRecorder, DISABLED_PlaysAQuarterAndWritesWhereItEnds) {
    const char* text = std::getenv("MOORVALE_RECORD_QUARTER");
    const int quarter = text && *text ? std::atoi(text) : 1;
    ASSERT_GE(quarter, 1);
    ASSERT_LE(quarter, kQuarters);
    auto manifest = LoadManifest();
    if (quarter == 1) {
        fs::remove_all(Root());
        fs::create_directories(Root());
        manifest = {{"seed", kSeed}, {"quarters", nlohmann::json::array()}};
    }
    auto& quarters = manifest["quarters"];
    ASSERT_EQ(quarters.size(), static_cast<size_t>(quarter - 1)) << "quarters are recorded in order";
    QuarterEnd end;
    PlayQuarter(quarter, manifest, end);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(HasFailure()) << "a quarter whose books do not hold is not recorded";
    if (quarter < kQuarters) Seg::KeepSave(Platform::Paths::DataDir(), SaveAfter(quarter));
    quarters.push_back(
        {{"quarter", quarter}, {"seconds", end.seconds}, {"ends", end.ends}, {"model", end.model}});
    std::ofstream out(ManifestPath(), std::ios::trunc);
    out << manifest.dump(1) << "\n";
    ASSERT_TRUE(out.good());
}

}  // namespace
