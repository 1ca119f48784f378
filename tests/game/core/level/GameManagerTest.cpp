/*
 * Runs the level's registry, GameManager, through spot and place lookups, chance rolls, events,
 * and the granting and spending of resources. The fixture builds a new manager for each test over
 * an in-memory store, with reset service seams and a fake player. Tests fill the manager's public
 * lists with pointers to their own objects, then check which object a lookup returns, what the
 * model holds and what the fakes were told. List order matters in many lookups, and some answer
 * from caches that have to be invalidated after the lists change. A derived fixture adds scripted
 * remote settings for the unlock conditions.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "kit/core/injection/Context.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"

using Game::GameManager;
using Game::LevelServices;
using namespace Game::Level;
using Orl::OrlItem;
using Orl::OrlItemType;
using Platform::PlayerPrefs;

namespace {

// Keeps the times the manager writes, so a test can set a starting value and read back the sum,
// and counts the calls that would start the speed effect.
struct FakePlayer : IPlayerBuffs {
    Platform::Vector3 position{};
    int speed = 0, carry = 0, buffedCalls = 0;
    Platform::Vector3 GetPlayerPosition() const override { return position; }
    int GetRemainBuffTime() const override { return speed; }
    void SetRemainBuffTime(int s) override { speed = s; }
    int GetRemainBuffCarryTime() const override { return carry; }
    void GetBuffedSpeedUnicornOnly() override { ++buffedCalls; }
};

// Counts the staff buff calls instead of carrying them out.
struct CountingUtility : UtilityController {
    int buffed = 0;
    void GetBuffedSpeedStaff() override { ++buffed; }
};

// Records errors and drops warnings. The sink holds this object's address, so it has to stay where
// it was built.
struct ErrorCapture {
    int id;
    std::vector<std::string> errors;
    ErrorCapture() {
        id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view m) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~ErrorCapture() { Platform::Debug::RemoveSink(id); }
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the manager is built, so saved records start empty and no test sees another's
        // progress.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        // The seams are process-wide. They are cleared here and again in TearDown, so a fake set
        // by one test does not reach the next.
        Dask::Core::Seams::ResetAll();
        config.DefaultCash = 100;
        config.DefaultHotel = 1;
        config.ProbabilityGoWCSaunaTearoom = {0, 50, 99};
        config.ProbabilityGoFootmassageRestaurant = {10, 20, 30};
        gm = std::make_unique<GameManager>(config);
        gm->Player.SetBuffs(&player);
    }
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        PlayerPrefs::SetStore(nullptr);
    }
    // The stations are built on a context holding the registry, without scene views.
    Injection::Context& Stations() {
        // Built on first use and then shared, so the stations of a test see the same registry and
        // config.
        if (!stationContext) {
            stationContext = std::make_unique<Injection::Context>();
            stationContext->Install(gm.get(), &config);
        }
        return *stationContext;
    }
    std::unique_ptr<Injection::Context> stationContext;
    ItemController& Spot(ItemType type, int area, Platform::Vector3 pos = {}, float radius = 1) {
        // A deque leaves earlier elements in place when it grows at the end. The manager and the
        // tests keep pointers to the spots, which a growing vector would break.
        auto& s = spots.emplace_back();
        s.Type = type;
        s.Area = area;
        s.Position = pos;
        s.Radius = radius;
        gm->AddItem(&s);
        return s;
    }
    // Scripted draws for the visit rolls.
    void Draws(std::deque<int> values) {
        draws = std::move(values);
        // The requested range is ignored and each roll takes the next scripted value. Reading the
        // front of an empty deque is undefined, so a test has to script at least as many values as
        // it rolls.
        gm->RandomRange = [this](int, int) {
            const int v = draws.front();
            draws.pop_front();
            return v;
        };
    }

    // Declared before gm and so destroyed after it. The manager reads this object and not a copy:
    // a test that shortens a chance table after construction sees the effect.
    Game::Config::GameConfig config;
    std::unique_ptr<GameManager> gm;
    FakePlayer player;
    std::deque<ItemController> spots;
    std::deque<int> draws;
};

}  // namespace

TEST_F(GameManagerTest, VisitRollsByRoomLevel) {
    struct Case {
        int level;
        int draw;
        bool goesOn;
    };
    // Chances {0, 50, 99}: a chance c succeeds when the draw is at most c.
    const std::vector<Case> cases = {{1, 0, true},  {1, 1, false}, {2, 50, true}, {2, 51, false},
                                     {3, 99, true}, {4, 99, true}, {0, 99, true}};
    // Level 1 uses the first chance, 2 the second and 3 the third. Levels 0 and 4 have no entry of
    // their own and use the last one: a draw of 99 passes for both, which a chance of 0 or 50
    // would refuse.
    for (const auto& c : cases) {
        Draws({c.draw});
        EXPECT_EQ(gm->RandomWithProbabilityGoWCSaunaTearoom(c.level), c.goesOn) << c.level << "/" << c.draw;
        EXPECT_TRUE(draws.empty()) << "every roll draws once, whatever the level";
    }
    // Level 2 has the chance 20 in this table, so 20 still passes and 21 does not.
    Draws({20, 21});
    EXPECT_TRUE(gm->RandomWithProbabilityGoFootmassageRestaurant(2));
    EXPECT_FALSE(gm->RandomWithProbabilityGoFootmassageRestaurant(2));
}

TEST_F(GameManagerTest, SeededRollsAreRepeatableAndNearTheirChance) {
    const auto run = [&] {
        // Seeding inside the lambda makes the second run start from the same state as the first.
        Platform::Random::InitState(1234);
        gm->RandomRange = [](int a, int b) { return Platform::Random::Range(a, b); };
        int goes = 0;
        // Level 1 has the chance 0, which passes on a draw of 0 alone. At one in a hundred, 10000
        // rolls give about 100 passes with a spread of about 10, so the limits 50 and 160 leave
        // wide room.
        for (int i = 0; i < 10000; ++i) goes += gm->RandomWithProbabilityGoWCSaunaTearoom(1);
        return goes;
    };
    const int first = run();
    EXPECT_EQ(run(), first) << "same seed, same rolls";
    EXPECT_GT(first, 50) << "chance 0 still goes on about once in a hundred";
    EXPECT_LT(first, 160);
}

TEST_F(GameManagerTest, ShortChanceTableIsAConfigurationError) {
    config.ProbabilityGoWCSaunaTearoom = {30};
    ErrorCapture log;
    // Both draws are 0, which any chance lets through, so the refusal at level 2 comes from the
    // missing entry and not from the roll.
    Draws({0, 0});
    EXPECT_TRUE(gm->RandomWithProbabilityGoWCSaunaTearoom(1));
    EXPECT_FALSE(gm->RandomWithProbabilityGoWCSaunaTearoom(2));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(GameManagerTest, SpotLookupsFollowRegistrationOrder) {
    int added = 0;
    // Counts announcements, to compare them with the number of listed spots.
    auto onAdded = Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++added; });
    gm->ITEM_ADDED() += onAdded;

    auto& towel = Spot(ItemType::DropInventoryTowel, 1);
    auto& sauna1 = Spot(ItemType::DropInventorySauna, 1);
    auto& sauna4 = Spot(ItemType::DropInventorySauna, 4);
    gm->AddItem(&sauna1);
    EXPECT_EQ(added, 3) << "a spot registered twice is listed and announced once";
    EXPECT_EQ(gm->Items().size(), 3u);

    EXPECT_EQ(gm->FindUsedItem(0, ItemType::DropInventorySauna, -1), &towel) << "any supply kind matches";
    // A request for cleaning is not answered with a supply spot, although three are registered.
    EXPECT_EQ(gm->FindUsedItem(0, ItemType::Clean, -1), nullptr);
    // An area of -1 leaves the choice to the loader's own areas, so the spot in area 4 wins over
    // the one registered earlier in area 1. The explicit area 1 in the next call overrides that.
    EXPECT_EQ(gm->FindUsedItemWithTypeLoader(1, ItemType::DropInventorySauna, -1), &sauna4)
        << "staff 1 serves areas 4, 5";
    EXPECT_EQ(gm->FindUsedItemWithTypeLoader(1, ItemType::DropInventorySauna, 1), &sauna1);
    EXPECT_EQ(gm->FindUsedItemWithTypeLoader(2, ItemType::DropInventorySauna, -1), &sauna1)
        << "falls back to any area";
    // The last argument is a spot to pass over, so the search goes on to the second sauna spot.
    EXPECT_EQ(gm->FindUsedItemWithType(-1, ItemType::DropInventorySauna, &sauna1), &sauna4);
    EXPECT_EQ(gm->GetAreasForLoader(2), (std::vector<int>{6, 7}));
    // The split of areas among loaders depends on the world: loader 2 has 6 and 7 in world 1, but
    // 7 to 10 in world 2. In world 3 loader 0 has none and gets an empty list.
    gm->Model->Hotel = 2;
    EXPECT_EQ(gm->GetAreasForLoader(2), (std::vector<int>{7, 8, 9, 10}));
    gm->Model->Hotel = 3;
    EXPECT_TRUE(gm->GetAreasForLoader(0).empty());

    gm->RemoveItem(&towel);
    // Removing a spot that is no longer listed must leave the others alone.
    gm->RemoveItem(&towel);
    EXPECT_EQ(gm->FindUsedItem(0, ItemType::VIP, -1), &sauna1);
}

TEST_F(GameManagerTest, ReachIsStrictAndReturnsTheFirstRegistered) {
    player.position = {0, 0, 0};
    // Registered first and right at the player's feet, so it would win if cash piles were not
    // skipped.
    Spot(ItemType::CashPile, 1, {0, 0, 0}, 5);
    // At 1.5 with a radius of 2 this spot is in reach, and so is the closer one at 0.1;
    // registration order decides between them.
    auto& far = Spot(ItemType::GetInventory, 1, {1.5f, 0, 0}, 2);
    auto& near = Spot(ItemType::GetInventory, 1, {0.1f, 0, 0}, 2);
    auto& edge = Spot(ItemType::Clean, 1, {0, 2, 0}, 2);
    EXPECT_EQ(gm->FindClosestUsedItem(), &far) << "first in reach, not the nearest; cash piles skipped";
    EXPECT_EQ(gm->FindClosestUsedItemsOfType(ItemType::GetInventory),
              (std::vector<ItemController*>{&far, &near}));
    EXPECT_TRUE(gm->FindClosestUsedItemsOfType(ItemType::Clean).empty())
        << "distance equal to the radius is out";
    auto skills = std::make_shared<SeamFakes::FakeSkillBuffs>();
    // The skill widens the reach of cleaning spots, so a distance of 2 that was just out before is
    // now in.
    skills->cleanRadius = 1.5f;
    LevelServices::SkillBuffs.Set(skills);
    EXPECT_EQ(gm->FindClosestUsedItemsOfType(ItemType::Clean), (std::vector<ItemController*>{&edge}));
}

TEST_F(GameManagerTest, PlaceLookupsAndCaches) {
    ToiletController t1(nullptr, {}, Stations()), t2(nullptr, {}, Stations()), t3(nullptr, {}, Stations());
    for (auto* t : {&t1, &t2, &t3}) {
        t->Model.IsPurchased = true;
        t->Model.Area = 2;
        gm->Toilets.push_back(t);
    }
    // The last toilet in the list is made unbought, so the later purchased one is the second.
    t3.Model.IsPurchased = false;
    EXPECT_EQ(gm->FindToilet(2), &t2) << "the later purchased toilet of an area wins";

    AreaController a1, a2;
    a1.Number = 1;
    a1.Model.IsPurchased = true;
    a2.Number = 2;
    gm->Areas = {&a1, &a2};
    // The caches already existed when the areas were assigned, so the new list is not seen yet.
    // Code that replaces a list or changes a purchase has to call InvalidateCaches before these
    // lookups.
    EXPECT_EQ(gm->FindArea(1), nullptr) << "caches stay as built until invalidated";
    gm->InvalidateCaches();
    EXPECT_EQ(gm->FindArea(1), &a1);
    EXPECT_TRUE(gm->IsAreaUnlocked(1));
    EXPECT_FALSE(gm->IsAreaUnlocked(2));
    {
        // The inner scope limits the capture to the one call for an unknown area, which answers
        // false and logs instead of throwing.
        ErrorCapture log;
        EXPECT_FALSE(gm->IsAreaUnlocked(9));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "Error. Area 9 not found");
    }
    EXPECT_EQ(gm->FindAreaHud(), &a2);
    EXPECT_EQ(gm->NumUnlockedArea(), 1);

    RestaurantController restaurant(nullptr, {}, Stations());
    restaurant.Model.IsPurchased = true;
    gm->Restaurant = &restaurant;
    // Found without another InvalidateCaches, although the restaurant was assigned after the
    // caches were rebuilt.
    EXPECT_EQ(gm->FindRestaurant(7), &restaurant);
    EXPECT_EQ(gm->FindRestaurant(4), nullptr) << "area 4 is served by the foot massage";

    RoomController r0, r3;
    r3.Number = 3;
    gm->Rooms = {&r0, &r3};
    // Room 3 decides in this world: being listed is not enough, it has to be bought.
    EXPECT_FALSE(gm->CheckUnlockRequestCondition());
    r3.Model.IsPurchased = true;
    EXPECT_TRUE(gm->CheckUnlockRequestCondition());
    EXPECT_EQ(gm->GetHighestUnlockedRoom(), &r3);

    CleanerController cleaner;
    struct SpecialCleaner : CleanerController {
    } special;
    special.Model.IsLocked = true;
    cleaner.Model.IsLocked = true;
    cleaner.Model.Area = 1;
    // The subclass stands first, so it has the chance to be picked ahead of the plain cleaner.
    gm->Entities = {&special, &cleaner};
    EXPECT_EQ(gm->FindCleanerReadyToPurchased(), &cleaner) << "only the exact class counts";
}

TEST_F(GameManagerTest, BuffTimes) {
    CountingUtility utility;
    gm->Utility = &utility;
    utility.RemainBuffSpeedStaffTime = 0;
    player.carry = 30;
    player.speed = 12;
    // The staff time of 0 is not a running buff, so the minimum of 0, 30 and 12 is 12 and two
    // buffs are counted.
    EXPECT_EQ(gm->GetMinRemainingBuffTime(), 12);
    EXPECT_EQ(gm->GetCurrentBuffCount(), 2);
    // Negative times count as run out: they neither lower the minimum below 0 nor count as buffs.
    player.carry = player.speed = -3;
    EXPECT_EQ(gm->GetMinRemainingBuffTime(), 0);
    EXPECT_EQ(gm->GetCurrentBuffCount(), 0);
}

TEST_F(GameManagerTest, EventsRunInOrderAndAHandlerErrorStopsTheRest) {
    std::vector<int> seen;
    // The delegates are kept in variables because removing a handler later needs the same delegate
    // that was added.
    Platform::Delegate<void(int)> a([&](int p) { seen.push_back(p); });
    Platform::Delegate<void(int)> boom([&](int) { throw std::runtime_error("handler failed"); });
    Platform::Delegate<void(int)> c([&](int p) { seen.push_back(p * 10); });
    gm->FireProgressChanged(1);  // nobody listening
    gm->PROGRESS_CHANGED() += a;
    gm->PROGRESS_CHANGED() += c;
    gm->FireProgressChanged(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    // Taken out and added again after the throwing handler, which makes the order a, boom, c.
    gm->PROGRESS_CHANGED() -= c;
    gm->PROGRESS_CHANGED() += boom;
    gm->PROGRESS_CHANGED() += c;
    // The exception reaches the caller. The first handler has already added 3, and the third never
    // runs, so 30 is missing from the list.
    EXPECT_THROW(gm->FireProgressChanged(3), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 3}));

    // With nobody assigned to answer, the question comes out false.
    EXPECT_FALSE(gm->CheckPlayerHasRequestInventoryType());
    gm->CHECK_PLAYER_HAS_INVENTORY_TYPE = Platform::Delegate<bool()>([] { return true; });
    EXPECT_TRUE(gm->CheckPlayerHasRequestInventoryType());

    Platform::Delegate<void()> s1([] {}), s2([] {});
    // The answer depends on how many handlers are attached: one gives false, two give true.
    gm->ON_PLAYER_TRY_WAKE_ALL_STAFF() += s1;
    EXPECT_FALSE(gm->CheckNumberOfSleepingStaff());
    gm->ON_PLAYER_TRY_WAKE_ALL_STAFF() += s2;
    EXPECT_TRUE(gm->CheckNumberOfSleepingStaff());

    std::vector<Game::DailyQuestType> quests;
    Game::LevelServices::DailyQuests.Set(
        SeamFakes::Quests([&](Game::DailyQuestType t) { quests.push_back(t); }));
    // A null room is accepted, and the cleaning is still reported to the daily quests.
    gm->FirePlayerCleanRoom(nullptr);
    gm->FirePlayerServeRestaurantGuest();
    EXPECT_EQ(quests,
              (std::vector{Game::DailyQuestType::QClean, Game::DailyQuestType::QServeXGuestsinaRestaurant}));

    std::vector<int> skins;
    gm->ON_CHANGE_SKIN() += Platform::Delegate<void(Game::Level::Unit::SkinName)>(
        [&](Game::Level::Unit::SkinName s) { skins.push_back(static_cast<int>(s)); });
    gm->Model->SaveCurrentSkins(301);
    EXPECT_EQ(skins, std::vector<int>{301}) << "a worn skin is announced on the registry that owns the model";
}

TEST_F(GameManagerTest, GrantsChangeTheModelAndReport) {
    struct Earn {
        std::string level;
        int amount, balance;
        Game::CurrencyType currency;
    };
    // Holds what each grant reported, so the level text and the balance after the grant can be
    // checked.
    std::vector<Earn> earns;
    Game::LevelServices::ResourceAnalytics.Set(
        SeamFakes::Earns([&](const std::string& l, int a, int b, Game::CurrencyType c, Orl::ResourceSource,
                             Orl::ResourceCategory, Orl::Booster) {
            earns.push_back({l, a, b, c});
        }));
    int changes = 0;
    // Counts change notices from the model; a cash grant has to send exactly one.
    struct Obs : Core::IObserver {
        int* n;
        void OnObjectChanged(Core::IObservable*) override { ++*n; }
    } obs;
    obs.n = &changes;
    gm->Model->AddObserver(&obs);
    const auto add = [&](OrlItem item) {
        return gm->AddAResource(item, Orl::ResourceSource::Room, Orl::ResourceCategory::Reward,
                                Orl::Booster::None);
    };

    // Cash is kept per world. In world 2 the grant goes to Cash2, and Cash, read beforehand, has
    // to stay as it was.
    gm->Model->Hotel = 2;
    // The analytics level is read from this world's stored number and reported as text, hence "6"
    // below.
    PlayerPrefs::SetInt("HotelLvl2", 6);
    const int cashBefore = gm->Model->Cash;
    EXPECT_TRUE(add(OrlItem(OrlItemType::Cash, 100)));
    EXPECT_EQ(gm->Model->Cash2, 100);
    EXPECT_EQ(gm->Model->Cash, cashBefore);
    ASSERT_EQ(earns.size(), 1u);
    EXPECT_EQ(earns[0].level, "6");
    EXPECT_EQ(earns[0].balance, 100);
    EXPECT_EQ(earns[0].currency, Game::CurrencyType::Cash);
    EXPECT_EQ(changes, 1);
    // The text search relies on the record being written as JSON without spaces after the colon.
    EXPECT_NE(PlayerPrefs::GetString("model").find("\"Cash2\":100"), std::string::npos)
        << "the record was saved";

    EXPECT_TRUE(add(OrlItem(OrlItemType::Gem, 2)));
    EXPECT_FALSE(gm->Model->LoadFirstTimeHasGem());
    // The first grant of gems leaves the first-time flag down; this second one raises it.
    EXPECT_TRUE(add(OrlItem(OrlItemType::Gem, 1)));
    EXPECT_TRUE(gm->Model->LoadFirstTimeHasGem());

    std::vector<std::pair<int, int>> clover;
    gm->EventChangeClover() +=
        Platform::Delegate<void(int, int)>([&](int o, int n) { clover.emplace_back(o, n); });
    // The event carries the old and the new amount, so 5 on top of 10 is announced as 10 and 15.
    gm->Model->Clover = 10;
    EXPECT_TRUE(add(OrlItem(OrlItemType::Clover, 5)));
    EXPECT_EQ(clover, (std::vector<std::pair<int, int>>{{10, 15}}));

    // Five below the limit plus 100 would overflow by 95; the wallet stops at the limit, and the
    // grant still counts as accepted.
    gm->Model->Cash2 = std::numeric_limits<int32_t>::max() - 5;
    EXPECT_TRUE(add(OrlItem(OrlItemType::Cash, 100)));
    EXPECT_EQ(gm->Model->Cash2, std::numeric_limits<int32_t>::max())
        << "a wallet saturates instead of wrapping";

    // Zero and negative amounts are refused, and so is a kind that cannot be granted this way. A
    // null item is refused as well.
    for (OrlItem refused :
         {OrlItem(OrlItemType::Cash, 0), OrlItem(OrlItemType::Gem, -4), OrlItem(OrlItemType::Skin, 1)})
        EXPECT_FALSE(add(refused));
    EXPECT_FALSE(gm->AddAResource(nullptr, {}, {}, {}));
}

TEST_F(GameManagerTest, MountsPoisonAndLists) {
    OrlItem mount(OrlItemType::MountItem, 1, OrlItem::SubIds{{"39", "7"}});
    EXPECT_TRUE(gm->AddAResource(mount, {}, {}, {}));
    EXPECT_TRUE(gm->AddAResource(mount, {}, {}, {}));
    // Without sub ids the count serves as the mount's id, so this grants mount 4. The next call
    // with 0 is accepted but adds nothing. Together with mount 7, granted twice and listed once,
    // that gives "7_4".
    EXPECT_TRUE(gm->AddAResource(OrlItem(OrlItemType::MountItem, 4), {}, {}, {}));
    EXPECT_TRUE(gm->AddAResource(OrlItem(OrlItemType::MountItem, 0), {}, {}, {}));
    EXPECT_EQ(gm->Model->LoadMountObtained(), "7_4");

    EXPECT_TRUE(gm->AddAResource(OrlItem(OrlItemType::LiveOpsItem1, 2), {}, {}, {}));
    // The count starts at 1 here, so a grant of 2 makes 3.
    EXPECT_EQ(gm->Model->LoadPoisonCount(), 3);
    EXPECT_FALSE(gm->SubtractAResource(OrlItem(OrlItemType::LiveOpsItem1, 5), {}, {})) << "more than is held";
    EXPECT_EQ(gm->Model->LoadPoisonCount(), 3);
    // Spending exactly what is held is allowed and leaves 0. The larger request before it was
    // refused whole and took nothing.
    EXPECT_TRUE(gm->SubtractAResource(OrlItem(OrlItemType::LiveOpsItem1, 3), {}, {}));
    EXPECT_EQ(gm->Model->LoadPoisonCount(), 0);

    gm->Model->Gem = 0;
    const std::vector<OrlItem> list = {OrlItem(OrlItemType::Gem, 1), OrlItem(OrlItemType::Skin, 1),
                                       OrlItem(OrlItemType::Gem, 1)};
    // The first gem is granted, the skin is refused and the second gem is never reached. Nothing
    // is rolled back, so a false result can still mean that part of the list was granted.
    EXPECT_FALSE(gm->AddListResources(list));
    EXPECT_EQ(gm->Model->Gem, 1) << "stops at the refused item, keeping what came before";
    // An empty list and a missing one both count as failure, not as nothing to do.
    EXPECT_FALSE(gm->AddListResources(std::vector<OrlItem>{}));
    EXPECT_FALSE(gm->SubtractListResources(nullptr));

    // Needing 0 of a wallet currency is met. A negative need is not, and neither is a kind that is
    // not kept in a wallet, even at 0.
    for (auto type : {OrlItemType::Cash, OrlItemType::Gem, OrlItemType::Clover})
        EXPECT_TRUE(gm->IsEnoughResource(OrlItem(type, 0)));
    EXPECT_FALSE(gm->IsEnoughResource(OrlItem(OrlItemType::Gem, 2)));
    EXPECT_FALSE(gm->IsEnoughResource(OrlItem(OrlItemType::Gem, -1)));
    EXPECT_FALSE(gm->IsEnoughResource(OrlItem(OrlItemType::Pet, 0)));
}

TEST_F(GameManagerTest, SpendsAndOtherWorldsCash) {
    int spends = 0, spendBalance = 0;
    Game::LevelServices::ResourceAnalytics.Set(SeamFakes::Spends(
        [&](const std::string&, int, int b, Game::CurrencyType, Orl::ResourceSink, Orl::ResourceCategory) {
            ++spends;
            spendBalance = b;
        }));
    gm->Model->Cash = 100;
    EXPECT_TRUE(gm->SubtractAResource(OrlItem(OrlItemType::Cash, 30), Orl::ResourceSink::UnlockRoom, {}));
    EXPECT_EQ(gm->Model->Cash, 70);
    // The reported balance is the one after the purchase: 100 less 30.
    EXPECT_EQ(spendBalance, 70);
    EXPECT_FALSE(gm->SubtractAResource(OrlItem(OrlItemType::Mount, 30), {}, {}));
    // Still one: the refused spend above must not be reported.
    EXPECT_EQ(spends, 1);

    const OrlItem idle(OrlItemType::Cash, 40);
    // The world is given by the index and not by the model, which is still in world 1, so Cash2
    // grows and Cash keeps its 70. Items other than cash are refused.
    EXPECT_TRUE(gm->AddCashBySceneIndex(2, &idle, {}, {}, {}));
    EXPECT_EQ(gm->Model->Cash2, 40);
    EXPECT_EQ(gm->Model->Cash, 70);
    const OrlItem gems(OrlItemType::Gem, 40);
    EXPECT_FALSE(gm->AddCashBySceneIndex(2, &gems, {}, {}, {}));
}

TEST_F(GameManagerTest, BuffGrantsHideTheirBonusAndFreeItsSpot) {
    CountingUtility utility;
    gm->Utility = &utility;
    // Each bonus gets its own buy spot, so the list of spots shows which bonus was hidden.
    auto& speedSpot = Spot(ItemType::Bonus, 1);
    auto& staffSpot = Spot(ItemType::Bonus, 1);
    BonusController speed, staff;
    speed.ViewType = BonusViewType::BuffSpeed;
    speed.BuySpot = &speedSpot;
    staff.ViewType = BonusViewType::BuffSpeedStaff;
    staff.BuySpot = &staffSpot;
    gm->Bonuses = {&speed, &staff};
    std::vector<std::string> hidden;
    Game::LevelServices::Popups.Set(
        SeamFakes::PopupCloser([&](const std::string& name) { hidden.push_back(name); }));

    EXPECT_TRUE(gm->AddAResource(OrlItem(OrlItemType::BuffSpeedStaff, 180), {}, {}, {}));
    EXPECT_EQ(utility.RemainBuffSpeedStaffTime, 180);
    EXPECT_EQ(utility.buffed, 1);
    // A cast from null gives null, so this also fails when no state was entered at all.
    EXPECT_NE(dynamic_cast<BuffSpeedStaffHideState*>(staff.CurrentState()), nullptr);
    // The grant touches only the bonus of its own kind: the speed bonus has entered no state, and
    // its spot is still listed.
    EXPECT_EQ(speed.CurrentState(), nullptr);
    EXPECT_EQ(gm->Items(), (std::vector<ItemController*>{&speedSpot}));

    player.speed = 20;
    EXPECT_TRUE(gm->AddAResource(OrlItem(OrlItemType::Mount, 60), {}, {}, {}));
    // The time is added to what remains, 20 and 60, and does not replace it.
    EXPECT_EQ(player.speed, 80);
    EXPECT_EQ(player.buffedCalls, 1);
    EXPECT_NE(dynamic_cast<BuffSpeedHideState*>(speed.CurrentState()), nullptr);
    EXPECT_TRUE(gm->Items().empty());
    // The list covers both grants, so the popup was closed once in all.
    EXPECT_EQ(hidden, std::vector<std::string>{"AdsRewards"});
}

TEST_F(GameManagerTest, OnboardingTargetsAndRemainingPlaceLookups) {
    AreaController a1, a2, a3, a4;
    a1.Number = 1;
    a1.Model.IsPurchased = true;
    a2.Number = 5;
    a3.Number = 3;
    a4.Number = 3;
    gm->Areas = {&a1, &a2, &a3, &a4};
    EXPECT_EQ(gm->FindAreaHud(), &a3) << "lowest number among the unbought, earliest on a tie";

    // The current progress of world 1. The upgrade targets below are compared with it: 5 and 10
    // are reached, 11 is not yet.
    PlayerPrefs::SetInt("HotelProgress1", 10);
    SaunaController far(nullptr, Orl::EntityType::Sauna, {}, Stations(), 2),
        near(nullptr, Orl::EntityType::Sauna, {}, Stations());
    far.Model.IsLocked = near.Model.IsLocked = true;
    far.Model.Area = 2;  // beyond the one unlocked area
    near.Model.Area = 1;
    gm->Saunas = {&far, &near};
    // The first sauna in the list is locked too, but it lies in area 2 while one area is unlocked,
    // so it is passed over.
    EXPECT_EQ(gm->FindReadyToPurchasedSauna(), &near);

    CleanerController maxed, cheap;
    struct SpecialCleaner : CleanerController {
    } special;
    maxed.Model.IsMaxed = true;
    special.Model.TargetUpdateProgress = 10;
    special.Model.Area = 1;
    cheap.Model.TargetUpdateProgress = 5;
    gm->Entities = {&maxed, &special, &cheap};
    // A subclass counts for upgrades, whereas the search for a cleaner to buy accepts the plain
    // class alone.
    EXPECT_EQ(gm->FindCleanerUpgrageable(), &special) << "any cleaner, at the exact progress target";
    special.Model.TargetUpdateProgress = 11;
    EXPECT_EQ(gm->FindCleanerUpgrageable(), &cheap);

    // Each room fits different lookups: the first is maxed, the second is used and has a target
    // out of reach, and the third is locked, available in area 4, at its target and holds an
    // instant request.
    RoomController r0, r1, r2;
    r0.Model.IsMaxed = true;
    r1.Model.TargetUpdateProgress = 11;
    r2.Model.TargetUpdateProgress = 10;
    r2.Model.IsLocked = true;
    r1.IsUsed = true;
    r2.IsAvailable = true;
    r2.Model.Area = 4;
    r2.GetInstantRequest = true;
    gm->Rooms = {&r0, &r1, &r2};
    EXPECT_EQ(gm->FindRoomUpgradable(), &r2);
    EXPECT_EQ(gm->FindRoomReadyToPurchased(), &r2);
    EXPECT_EQ(gm->FindRoomNeedCleaning(), &r1);
    EXPECT_EQ(gm->FindAvailableRoomWithArea({1, 2}), nullptr);
    EXPECT_EQ(gm->FindAvailableRoomWithArea({4}), &r2);
    EXPECT_TRUE(gm->CheckExistInstantRequest());

    EXPECT_EQ(gm->FindReceptionReadyToPurchased(), nullptr) << "no reception";
    ReceptionController reception;
    // One above the progress of 10, so an existing reception is still not offered; at 10 it is.
    reception.Model.TargetUpdateProgress = 11;
    gm->Reception = &reception;
    EXPECT_EQ(gm->FindReceptionReadyToPurchased(), nullptr);
    reception.Model.TargetUpdateProgress = 10;
    EXPECT_EQ(gm->FindReceptionReadyToPurchased(), &reception);

    // Saunas and tea rooms share a class but not a cache.
    SaunaController tea(nullptr, Orl::EntityType::TeaRoom, {}, Stations());
    for (auto* s : {&far, &tea}) s->Model.IsPurchased = true;
    // Both places lie in area 2, so a cache shared by the two kinds would hand back the wrong one.
    tea.Model.Area = 2;
    gm->TeaRooms = {&tea};
    // The purchases and the new list came after any earlier build of the caches.
    gm->InvalidateCaches();
    EXPECT_EQ(gm->FindSauna(2), &far);
    EXPECT_EQ(gm->FindTeaRoom(2), &tea);
    EXPECT_EQ(gm->FindTeaRoom(1), nullptr);

    for (auto& [cabin, flag] : far.CabinesMap()) {
        cabin->VisitsCountMax = 3;
        cabin->SetVisitsCount(0);
    }
    EXPECT_EQ(gm->FindUsedSauna(), nullptr) << "every cabin free";
    // One cabin at its limit of 3 visits is enough for the sauna to count as used. Index 1 is the
    // second cabin.
    far.CabinesMap()[1].first->SetVisitsCount(3);
    EXPECT_EQ(gm->FindUsedSauna(), &far);

    FishFootMassageController massage(nullptr, {}, Stations());
    gm->FishFootMassages = {&massage};
    EXPECT_EQ(gm->FindFootFishMassage(4), nullptr) << "not bought";
    // The purchase takes effect without invalidating the caches.
    massage.Model.IsPurchased = true;
    EXPECT_EQ(gm->FindFootFishMassage(4), &massage);
    EXPECT_EQ(gm->FindFootFishMassage(7), nullptr) << "area 7 is served by the restaurant";

    EXPECT_EQ(gm->FindUtilityControllerWithType(Game::Config::InventoryType::ToiletPaper), nullptr)
        << "no utility";

    player.position = {0, 0, 0};
    // At distance 3 this entity is out for a radius of 3, which leaves the second one at distance
    // 1. A radius of 4 takes in both, and the first listed wins.
    r0.Position = {3, 0, 0};
    r1.Position = {1, 0, 0};
    gm->Entities = {&r0, &r1};
    EXPECT_EQ(gm->FindClosestEntity(3), &r1) << "strictly closer than the radius";
    EXPECT_EQ(gm->FindClosestEntity(4), &r0) << "first in list order, not the nearest";
}

TEST_F(GameManagerTest, ResetPassStartsAFreshSeason) {
    gm->Model->SavePassPremiumPurchased(true);
    gm->Model->SavePassListRewardClaimedFree("1_2");
    gm->Model->SavePassListRewardClaimedPremium("3");
    gm->Model->SavePassProgress(40);
    // Three days and five seconds, 259205 in all. The start date keeps the whole days, 3, while
    // the start second keeps the full number.
    Game::Domain::GameModel::Clock.Set(SeamFakes::Clock([] { return int64_t{3 * 86400 + 5}; }));
    gm->ResetPass();
    // The clock is shared by the whole process, so it is put back as soon as the reset has read
    // it.
    Game::Domain::GameModel::Clock.Reset();
    EXPECT_EQ(gm->Model->LoadPassInitDate(), 3);
    EXPECT_EQ(gm->Model->LoadPassInitSecond(), 3 * 86400 + 5);
    EXPECT_FALSE(gm->Model->LoadPassPremiumPurchased());
    EXPECT_EQ(gm->Model->LoadPassListRewardClaimedFree(), "");
    EXPECT_EQ(gm->Model->LoadPassListRewardClaimedPremium(), "");
    EXPECT_EQ(gm->Model->LoadPassProgress(), 0);
}

namespace {

// The conditions that read remote settings, over a scripted remote configuration.
class GameManagerRemoteTest : public GameManagerTest {
protected:
    void Remote(std::map<std::string, nlohmann::json> values) {
        remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        // Filled before Init: the fetch ends on the calling thread there, and activation copies
        // these values.
        remote->remote = std::move(values);
        FirebaseManager::Instance().SetService(remote);
        FirebaseManager::Instance().Init();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    }
    void SetUp() override {
        // The settings manager is cleared before the game manager is built, so a test starts on
        // the built-in values until it calls Remote.
        FirebaseManager::Instance().ResetForTests();
        GameManagerTest::SetUp();
    }
    void TearDown() override {
        // Without this the scripted values would stay in the singleton for whichever test runs
        // next.
        FirebaseManager::Instance().ResetForTests();
        GameManagerTest::TearDown();
    }
    using FirebaseManager = Brisko::Analytics::FirebaseManager;
    std::shared_ptr<TestSupport::ScriptedRemoteConfig> remote;
};

}  // namespace

TEST_F(GameManagerRemoteTest, UnlockConditionsFollowTheirRemoteSettings) {
    RoomController r3, r5;
    r3.Number = 3;
    r5.Number = 5;
    r5.Model.IsPurchased = true;
    gm->Rooms = {&r3, &r5};
    // Built-in values: the daily shop waits for room 999, guests never sleep.
    EXPECT_FALSE(gm->CheckUnlockDailyShopOfferCondition());
    EXPECT_FALSE(gm->CheckUnlockSleepCondition());
    // A prestige reset in world 1 opens both conditions, although room 3 is not bought and no room
    // 999 exists.
    gm->Model->SetPrestigeResetTimes(1, 1);
    EXPECT_TRUE(gm->CheckUnlockRequestCondition()) << "world 1 after a prestige reset";
    EXPECT_TRUE(gm->CheckUnlockDailyShopOfferCondition());
    // Cleared again, so that the following checks depend on rooms and settings alone.
    gm->Model->SetPrestigeResetTimes(1, 0);

    Remote({{"shop_unlock", 5},
            {"client_sleep", 1},
            {"client_sleep_unlock_progress", 20},
            {"client_sleepchance", 30}});
    // The shop now waits for room 5, which is bought.
    EXPECT_TRUE(gm->CheckUnlockDailyShopOfferCondition());
    EXPECT_FALSE(gm->CheckUnlockRequestCondition()) << "room 3 is not bought";
    // One short of the configured 20; the condition opens at exactly 20.
    PlayerPrefs::SetInt("HotelProgress1", 19);
    EXPECT_FALSE(gm->CheckUnlockSleepCondition());
    PlayerPrefs::SetInt("HotelProgress1", 20);
    EXPECT_TRUE(gm->CheckUnlockSleepCondition());
    gm->Model->Hotel = 2;
    EXPECT_FALSE(gm->CheckUnlockSleepCondition()) << "world 2 has no progress yet";
    EXPECT_TRUE(gm->CheckUnlockDailyShopOfferCondition()) << "every world but 1 is unlocked";

    // The configured chance is 30 and follows the rule of the visit rolls: a draw of 30 passes and
    // 31 does not.
    Draws({30, 31});
    EXPECT_TRUE(gm->RandomWithProbabilitySleep());
    EXPECT_FALSE(gm->RandomWithProbabilitySleep());
}
