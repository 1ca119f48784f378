/*
 * Loads the shipped configuration and checks the entries, cross-references and queries that the
 * game depends on, together with the rules of single records. The tables are static members of
 * ConfigManager, so Init fills them for every test in a process and Clear must empty them again.
 * Other tests build small records or tables by hand to show the arithmetic and the answer to bad
 * text. The last test covers the JSON assets, where a malformed text is logged and yields null.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/ConfigRandom.h"
#include "game/core/config/FacilityConfigs.h"
#include "game/core/config/GameConfig.h"
#include "game/core/data/OrlItemUtils.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/core/config/LogCapture.h"

using namespace Orl::Config;
using Orl::OrlItemType;
using TestSupport::LogCapture;

namespace {
// The tables and the seams are shared by the whole process, so both are put back after each test.
class ConfigContent : public ::testing::Test {
protected:
    void SetUp() override { ConfigManager::Init(); }
    void TearDown() override {
        ConfigManager::Clear();
        Dask::Core::Seams::ResetAll();
    }
};
}  // namespace

TEST(ConfigManagerLoad, RealContentLoadsEveryTableWithoutAProblem) {
    // Created before Init, so that it catches whatever the loading logs.
    LogCapture log;
    ConfigManager::Init();
    ConfigManager::Init();  // a second start-up does not double the tables
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.problems.empty()) << log.problems.front();
    EXPECT_EQ(ConfigManager::AssetPaths().size(), 18u);
    using M = ConfigManager;
    // The tables stand in the same order as AssetPaths, so the index in the loop below names the
    // asset that failed. A new table has to go into the same place in both.
    const bool loaded[] = {M::ConfigShop.HasData(),
                           M::ConfigSkillTree.HasData(),
                           M::ConfigDailyQuest.HasData(),
                           M::ConfigSkin.HasData(),
                           M::ConfigPass.HasData(),
                           M::configDailyAttendanceRewards.HasData(),
                           M::configDailyAttendanceMilestone.HasData(),
                           M::configOnboardingQuest.HasData(),
                           M::configFundHotel.HasData(),
                           M::ConfigLiveOpsReward.HasData(),
                           M::ConfigLeaderboardLiveOps.HasData(),
                           M::ConfigRandomName.HasData(),
                           M::ConfigEndlessOffer.HasData(),
                           M::ConfigMount.HasData(),
                           M::configQuilloQuest.HasData(),
                           M::ConfigPetAttributes.HasData(),
                           M::ConfigItemType.HasData(),
                           M::ConfigPet.HasData()};
    for (std::size_t i = 0; i < std::size(loaded); ++i) EXPECT_TRUE(loaded[i]) << M::AssetPaths()[i];
    // Every data line of a text became a record: nothing was silently dropped.
    const auto shopText = Brisko::ConfigSystem::ConfigTextSource::LoadText("Configs/ConfigShop");
    ASSERT_TRUE(shopText);
    // The header also ends with a newline, hence the minus one: a header and three rows hold four
    // newlines and give three records. This needs the text to end with a newline and to contain no
    // blank lines.
    EXPECT_EQ(M::ConfigShop.Records().size(),
              static_cast<std::size_t>(std::count(shopText->begin(), shopText->end(), '\n')) - 1);
    EXPECT_EQ(ConfigManager::ConfigShop.GetById(28)->Name, "NoAdsPack");
    ConfigManager::Clear();
}

TEST_F(ConfigContent, HoldsWhatTheFeaturesLookUp) {
    // Offer loop, premium and no-ads entries, the live-event offer and its premium track, the pass.
    for (int id :
         {16, 17, 18, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 61, 62, 63})
        EXPECT_NE(ConfigManager::ConfigShop.GetById(id), nullptr) << id;
    EXPECT_NE(ConfigManager::ConfigShop.GetByPackType(PackageType::LiveOpsPremium), nullptr);
    EXPECT_NE(ConfigManager::ConfigShop.GetByPackType(PackageType::Pass), nullptr);
    EXPECT_EQ(ConfigManager::ConfigShop.GetById(40)->PackType, PackageType::LiveOpsOffer);
    EXPECT_EQ(ConfigManager::ConfigShop.GetByProductId("com.moorvale.premium")->Id, 32);
    // Gem entries are sold through a store product, so each needs a product id.
    for (const auto* record : *ConfigManager::ConfigShop.GetListByType(PowerType::Gem))
        EXPECT_FALSE(record->ProductId.empty());

    // Default skins of the four families, skill tree from level 1, mounts incl. the premium one.
    for (int id : {0, 100, 200, 300})
        EXPECT_EQ(ConfigManager::ConfigSkin.GetById(id)->UnlockType, SkinUnlockType::Default);
    // The order within the list counts, because the default skin of this family has to come first.
    EXPECT_EQ(ConfigManager::ConfigSkin.GetListBySkinType(SkinTypes::Cleaner)->front()->Id, 100);
    EXPECT_NE(ConfigManager::ConfigSkillTree.GetByLevel(1), nullptr);
    for (int id : {0, 1, 2, 3, 10000}) EXPECT_NE(ConfigManager::ConfigMount.GetById(id), nullptr) << id;
    EXPECT_EQ(ConfigManager::ConfigMount.GetById(10000)->Type, MountType::Unicorn);
    EXPECT_EQ(ConfigManager::ConfigPetAttributes.Records()[0].Type, PetAttributesType::boost_number);
    // The two lists run in parallel: the rarity at a position belongs to the attribute id at the
    // same position, so their lengths must match.
    for (auto& pet : ConfigManager::ConfigPet.Records()) {
        EXPECT_EQ(pet.LstAttributeId().size(), pet.LstAtrributeRarirty().size()) << pet.Id;
        // These ids point into another table, and a missing target would give a null pointer at
        // lookup.
        for (int attribute : pet.LstAttributeId())
            EXPECT_NE(ConfigManager::ConfigPetAttributes.GetById(attribute), nullptr);
    }
    // Every item code in a reward text resolves through the item-code table.
    for (auto& node : ConfigManager::ConfigEndlessOffer.Records())
        for (const auto& item : node.ListRewards()) EXPECT_NE(item.Type, OrlItemType::None) << node.Rewards;
    for (int rank = 1; rank <= 4; ++rank)
        EXPECT_NE(ConfigManager::ConfigLeaderboardLiveOps.GetByRank(rank), nullptr);
    // The reward track starts at level 0 with no points needed.
    EXPECT_EQ(ConfigManager::ConfigLiveOpsReward.GetByLevel(0)->CumCleanPoint, 0);
    EXPECT_EQ(ConfigManager::ConfigPass.GetIndexField()->Count(), ConfigManager::ConfigPass.Records().size());
    for (int world = 1; world <= 3; ++world) {
        EXPECT_FALSE(ConfigManager::configFundHotel.GetHotelFundOfType(world, FundPackType::Gold).empty());
        EXPECT_FALSE(ConfigManager::configOnboardingQuest.GetHotelOnboardingQuests(world).empty());
    }
    // An item code leads back to its skin through RangeMin, so that value has to equal the skin's
    // id.
    for (const auto& skin : ConfigManager::ConfigSkin.Records())
        EXPECT_EQ(ConfigManager::ConfigItemType.GetByCode(skin.Code)->RangeMin, skin.Id);
    // Weeks are counted from 0, so this is the fourth one, and it has to be a full seven days.
    EXPECT_EQ(ConfigManager::configDailyAttendanceRewards.GetWeeklyRewardRecords(3).size(), 7u);
}

TEST_F(ConfigContent, ShopQueries) {
    // World 0 does not narrow the list: it gives more tickets than world 2, whose entries all
    // carry that world.
    const auto all = ConfigManager::ConfigShop.GetListTicketOfWorld(0);
    const auto world2 = ConfigManager::ConfigShop.GetListTicketOfWorld(2);
    EXPECT_GT(all.size(), world2.size());
    for (const auto* r : world2) EXPECT_EQ(r->World, 2);
    // The two lists split the table, so the sum would be off if an entry were missing from both or
    // present in both.
    EXPECT_EQ(ConfigManager::ConfigShop.GetListPackage().size() +
                  ConfigManager::ConfigShop.GetListNotPackage().size(),
              ConfigManager::ConfigShop.Records().size());

    // The live event's offer skin replaces entry 40's while active and stays when it ends.
    auto liveEvent = std::make_shared<SeamFakes::FakeLiveEventOffers>();
    ConfigManager::LiveEvents.Set(liveEvent);
    liveEvent->offerSkin = [] { return std::optional<int>(8); };
    // With true the handler takes the event's skin, 8. The later call with false must ignore the 2
    // that the fake then offers, so entry 40 keeps 8.
    ConfigManager::ConfigShop.OnLiveOpsUpdated(true);
    liveEvent->offerSkin = [] { return std::optional<int>(2); };
    ConfigManager::ConfigShop.OnLiveOpsUpdated(false);
    EXPECT_EQ(ConfigManager::ConfigShop.GetById(40)->SkinId, 8);

    // Init hands the shop's handler to the live-event manager's event.
    std::function<void(bool)> handler;
    // The fake hands over the handler it is given. Init has to run again, because the fixture's
    // Init ran before this fake was installed.
    liveEvent->subscribe = [&](std::function<void(bool)> h) { handler = std::move(h); };
    ConfigManager::Init();
    // The lambda holds a reference to the local handler, so it is taken out before that variable
    // goes away.
    liveEvent->subscribe = nullptr;
    ASSERT_TRUE(handler);
    liveEvent->offerSkin = [] { return std::optional<int>(5); };
    // Calls the handler as the event would, which must reach the same update as the direct calls
    // above.
    handler(true);
    EXPECT_EQ(ConfigManager::ConfigShop.GetById(40)->SkinId, 5);
}

TEST_F(ConfigContent, DailyDrawKeepsSlotsWorldAndDescriptionsApart) {
    const auto config = Game::Config::GameConfig::Load();
    ASSERT_TRUE(config);
    // Twenty seeds for two worlds give forty draws that repeat exactly from run to run, so a
    // failure can be reproduced.
    for (int seed = 0; seed < 20; ++seed) {
        ConfigRandom::Seed(static_cast<uint64_t>(seed));
        for (int world : {1, 2}) {
            const auto day = ConfigManager::ConfigDailyQuest.GetRandomDailyQuestList(*config, world);
            std::set<std::string> descriptions;
            int lastSlot = 0;
            for (const auto* quest : day) {
                // Token serves as the slot number. Starting from 0 and rising strictly, it must be
                // at least 1, and no slot can be filled twice in one day.
                EXPECT_GT(quest->Token, lastSlot);
                lastSlot = quest->Token;
                // insert reports false for a description already in the set, so a repeated quest
                // text fails here.
                EXPECT_TRUE(descriptions.insert(quest->Description).second);
                // A player in world 1 may only get quests of hotel 1; for world 2 the hotel is
                // left open.
                if (world == 1) {
                    EXPECT_EQ(ConfigDailyQuest::GetHotelIndex(quest->Hotel), 1);
                }
            }
        }
    }
    // Spaces after the number are ignored, and a text without a usable number falls back to hotel
    // 1.
    EXPECT_EQ(ConfigDailyQuest::GetHotelIndex("Hotel2  "), 2);
    EXPECT_EQ(ConfigDailyQuest::GetHotelIndex("HotelX"), 1);
    EXPECT_EQ(ConfigDailyQuest::GetHotelIndex(""), 1);
}

TEST(ConfigRecords, AttendanceCashAndPetBoosts) {
    // The two sources differ so that the result shows which was asked: 1000 times 1.5 is 1500, and
    // 3000 times 2 is 6000.
    const auto lowest = [] { return 1000; };
    const auto highest = [] { return 3000; };
    EXPECT_EQ(ComputeAttendanceCash("Lowest 1.5", lowest, highest), 1500);
    // Quotes around the whole cell are ignored.
    EXPECT_EQ(ComputeAttendanceCash("\"Lowest 1.5\"", lowest, highest), 1500);
    EXPECT_EQ(ComputeAttendanceCash("Highest 2", lowest, highest), 6000);
    // An unknown word, a factor that is not a number and a decimal comma each give 0 rather than a
    // guess.
    EXPECT_EQ(ComputeAttendanceCash("Middle 2", lowest, highest), 0);
    EXPECT_EQ(ComputeAttendanceCash("Lowest many", lowest, highest), 0);
    EXPECT_EQ(ComputeAttendanceCash("Lowest 1,5", lowest, highest), 0);

    ConfigPetAttributesRecord attribute;
    attribute.Silver = 7;
    attribute.Gold = 25;
    attribute.Type = PetAttributesType::boost_percentage;
    // A percentage grows the base: 200 plus 25 percent of 200 is 250.
    EXPECT_FLOAT_EQ(attribute.GetBoostFinalValue(200, PetRarity::Gold), 250);
    // A rarity without a value of its own adds nothing, so the base comes back unchanged.
    EXPECT_FLOAT_EQ(attribute.GetBoostFinalValue(200, static_cast<PetRarity>(0)), 200);
    EXPECT_EQ(attribute.GetBoostDescription(PetRarity::Silver), "+7%");
    attribute.Type = PetAttributesType::boost_number;
    // As a plain number the same 25 is simply added: 200 plus 25 is 225.
    EXPECT_FLOAT_EQ(attribute.GetBoostFinalValue(200, PetRarity::Gold), 225);
    EXPECT_EQ(attribute.GetBoostDescription(PetRarity::Silver), "+7");

    ConfigPetRecord pet;
    pet.AttributeIds = "3;x;5";
    // The piece that is not a number is left out, and the ids around it are kept.
    EXPECT_EQ(pet.LstAttributeId(), (std::vector<int>{3, 5}));

    ConfigQuilloQuestRecord quest;
    quest.VyPoint = 0.25;
    ASSERT_EQ(quest.ListRewards().size(), 2u);
    EXPECT_EQ(quest.ListRewards()[0].Type, OrlItemType::OskrelToken);
    // The fraction is carried in CountDouble, since a whole count could not hold 0.25.
    EXPECT_DOUBLE_EQ(quest.ListRewards()[0].CountDouble, 0.25);
    EXPECT_EQ(quest.ListRewards()[1].Count, 0);
}

TEST(ConfigRecords, AttendanceWeekBeyondTheTableIsLoggedNotACrash) {
    ConfigDailyAttendanceRewards table;
    table.LoadFromString("Day\tCash\tToken\tGem\tBuffSpd\n1\tLowest 1\t1\t0\t0\n2\tLowest 1\t1\t0\t0\n");
    // Capturing starts after the load, so only the two queries below can put a problem in it.
    LogCapture log;
    // Two days fill part of week 0 and come back as they are. Week 1 would begin after the last
    // row, so it is empty and logged.
    EXPECT_EQ(table.GetWeeklyRewardRecords(0).size(), 2u);
    EXPECT_EQ(table.GetWeeklyRewardRecords(1).size(), 0u);
    EXPECT_FALSE(log.problems.empty());
    ConfigDailyAttendanceMilestone milestones;
    // A table that was never loaded answers with null.
    EXPECT_EQ(milestones.GetMilstone(0), nullptr);
}

TEST(GameConfigAsset, LoadsWorldsAndVisitChances) {
    LogCapture log;
    const auto config = Game::Config::GameConfig::Load();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Hotels.size(), 3u);
    EXPECT_EQ(std::count_if(config->Hotels.begin(), config->Hotels.end(), [](auto& h) { return h.IsOpened; }),
              2);
    EXPECT_EQ(config->ProbabilityGoWCSaunaTearoom.size(), 3u);
    EXPECT_EQ(config->ProbabilityGoFootmassageRestaurant.size(), 3u);
    EXPECT_EQ(config->DefaultHotel, 1);
    for (int world = 1; world <= 3; ++world) {
        const auto facilities = Game::Config::WorldFacilities::Load(world);
        ASSERT_TRUE(facilities) << world;
        EXPECT_FALSE(facilities->Rooms.empty());
        // at() throws on a missing first reception or level, so absent data fails the test instead
        // of reading out of bounds.
        EXPECT_EQ(facilities->Receptions.at(0).Lvls.at(0).MaxCash, 50000);
    }
    // Checked before the malformed texts below, so that the final count of three belongs to them
    // alone.
    EXPECT_TRUE(log.problems.empty());

    // Absent members keep the initial values; a malformed asset is logged and gives none.
    const auto partial = Game::Config::GameConfig::LoadFromJson(R"({"DefaultCash": 7})", "test");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->PlayerInventoriesMax, 3);
    EXPECT_FLOAT_EQ(partial->UnitSleepDistance, -1.5f);
    // A member of the wrong type rejects the whole asset; it does not fall back to its initial
    // value as an absent member does.
    EXPECT_EQ(Game::Config::GameConfig::LoadFromJson(R"({"DefaultCash": "lots"})", "test"), nullptr);
    EXPECT_EQ(Game::Config::GameConfig::LoadFromJson("[1,", "test"), nullptr);
    EXPECT_EQ(Game::Config::WorldFacilities::LoadFromJson(
                  R"({"Areas":[{"ListInventoryAmount":[{"key":"Gold"}]}]})", "t"),
              nullptr);
    // One problem for each of the three rejected texts, and none for the partial one.
    EXPECT_EQ(log.problems.size(), 3u);
}
