// Every picture the content and the game name is shipped: a missing one shows a generated
// stand-in and a "No picture for" line at start, which a player reads as an unfinished game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/config/SkinTypes.h"
#include "game/core/data/OrlItemType.h"
#include "game/core/model/SkinName.h"
#include "game/ui/UIIcon.h"
#include "platform/engine/Paths.h"
#include "platform/render/SpriteLoader.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::UIIcon;
using Orl::OrlItemType;

namespace {

// Every string a "sprite" (or a quest's picture) field holds, anywhere in a JSON document.
void SpritesIn(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "sprite" || it.key() == "QuestSprite") && it->is_string() &&
                !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
            SpritesIn(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) SpritesIn(e, out);
    }
}

// The column of a content table, by its header.
std::vector<std::string> Column(const std::string& table, const std::string& name) {
    std::ifstream in(Platform::Paths::ContentDir() / "Configs" / table);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    for (std::stringstream s(line); std::getline(s, line, '\t');) header.push_back(line);
    const auto at = std::find(header.begin(), header.end(), name) - header.begin();
    std::vector<std::string> values;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::stringstream s(line); std::getline(s, line, '\t');) cells.push_back(line);
        if (static_cast<size_t>(at) < cells.size() && !cells[static_cast<size_t>(at)].empty())
            values.push_back(cells[static_cast<size_t>(at)]);
    }
    return values;
}

}  // namespace

TEST(IconContent, EveryPictureTheContentAndTheGameNameIsShipped) {
    std::set<std::string> wanted;
    const auto content = Platform::Paths::ContentDir();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) SpritesIn(doc, wanted);
    }
    for (int world = 1; world <= 3; ++world)
        for (const auto type :
             {OrlItemType::Cash, OrlItemType::Gem, OrlItemType::Clover, OrlItemType::BuffSpeedStaff,
              OrlItemType::Pass, OrlItemType::NoAds, OrlItemType::TicketSilver, OrlItemType::TicketGold,
              OrlItemType::TicketSilverGold, OrlItemType::OskrelToken, OrlItemType::SEIToken,
              OrlItemType::Mount})
            wanted.insert(*UIIcon::PicturePath("1", type, world));
    for (const auto& id : Column("ConfigSkin.tsv", "Id"))
        wanted.insert(*UIIcon::PicturePath(id, OrlItemType::Skin, 1));
    for (const auto& id : Column("ConfigPet.tsv", "Id"))
        wanted.insert(*UIIcon::PicturePath(id, OrlItemType::Pet, 1));
    for (const auto& id : Column("ConfigMount.tsv", "Id"))
        wanted.insert(*UIIcon::PicturePath(id, OrlItemType::MountItem, 1));
    ASSERT_GT(wanted.size(), 60u);

    EngineTest::LogCapture log;
    std::vector<std::string> missing;
    for (const auto& path : wanted)
        if (!Platform::SpriteLoader::Load(path)) missing.push_back(path);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first " << missing.front();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A reward, pack or event that names a skin the table lacks shows an empty slot and, once claimed,
// gives the player nothing they can wear. Every place the content names a skin is listed here.
TEST(IconContent, EverySkinTheContentGivesIsInTheSkinTableWithItsIcon) {
    const auto ids = Column("ConfigSkin.tsv", "Id");
    const auto types = Column("ConfigSkin.tsv", "SkinType");
    ASSERT_EQ(ids.size(), types.size());
    std::map<int, std::string> family;
    for (size_t i = 0; i < ids.size(); ++i) family[std::stoi(ids[i])] = types[i];

    // Where the skin is named, then the id; -1 means no skin.
    std::vector<std::pair<std::string, int>> named;
    const std::pair<const char*, const char*> columns[] = {{"ConfigShop.tsv", "SkinId"},
                                                           {"ConfigPass.tsv", "SkinFree"},
                                                           {"ConfigPass.tsv", "SkinPremium"},
                                                           {"ConfigLiveOpsReward.tsv", "Skin"},
                                                           {"ConfigLiveOpsReward.tsv", "SkinPremium"},
                                                           {"ConfigFundHotel.tsv", "SkinId"},
                                                           {"ConfigDailyAttendanceMilestones.tsv", "Skin"}};
    for (const auto& [table, column] : columns) {
        const auto values = Column(table, column);
        EXPECT_FALSE(values.empty()) << table << " has no column " << column;
        for (const auto& v : values) named.emplace_back(std::string(table) + " " + column, std::stoi(v));
    }
    // Reward codes ("34_<id>_<count>" and the item types' "34_<id>") anywhere in the tables and title data.
    const std::regex code(R"((^|[^0-9])34_([0-9]+))");
    const auto content = Platform::Paths::ContentDir();
    for (const auto* dir : {"Configs", "TitleData"})
        for (const auto& entry : std::filesystem::directory_iterator(content / dir)) {
            if (!entry.is_regular_file() || entry.path().filename() == "ConfigSkin.tsv") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), code), end; m != end; ++m)
                named.emplace_back(entry.path().filename().string() + " code", std::stoi((*m)[2]));
        }
    std::ifstream events(content / "TitleData" / "LiveOpsConfig.json");
    const auto doc = nlohmann::json::parse(events);
    ASSERT_FALSE(doc.empty());
    for (const auto& event : doc)
        for (const auto* field : {"RewardSkin", "OfferSkin", "LeaderboardSkin"})
            if (event.contains(field))
                named.emplace_back("event " + std::to_string(event.value("Id", 0)) + " " + field,
                                   event[field].get<int>());

    EngineTest::LogCapture log;
    for (const auto& [where, id] : named) {
        if (id == -1) continue;
        SCOPED_TRACE(where + " names skin " + std::to_string(id));
        const auto row = family.find(id);
        if (row == family.end()) {
            ADD_FAILURE() << "no row in ConfigSkin.tsv";
            continue;
        }
        EXPECT_TRUE(Orl::IsDefined(static_cast<Game::Level::Unit::SkinName>(id)))
            << "not a skin the player can own";
        EXPECT_EQ(row->second, Orl::EnumName(static_cast<Orl::Config::SkinTypes>(id / 100 * 100)))
            << "the family is the id's hundreds";
        EXPECT_NE(
            Platform::SpriteLoader::Load(*UIIcon::PicturePath(std::to_string(id), OrlItemType::Skin, 1)),
            nullptr)
            << "no icon";
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// An event's last reward level gives its mount; a mount the table lacks cannot be ridden, and the
// speed buff that reads the table by that id finds nothing.
TEST(IconContent, EveryMountAnEventGivesIsInTheMountTable) {
    std::set<int> mounts;
    for (const auto& id : Column("ConfigMount.tsv", "Id")) mounts.insert(std::stoi(id));
    ASSERT_FALSE(mounts.empty());
    std::ifstream events(Platform::Paths::ContentDir() / "TitleData" / "LiveOpsConfig.json");
    const auto doc = nlohmann::json::parse(events);
    ASSERT_FALSE(doc.empty());
    for (const auto& event : doc) {
        const int mount = event.value("RewardMount", -1);
        if (mount == -1) continue;
        EXPECT_TRUE(mounts.contains(mount))
            << "event " << event.value("Id", 0) << " gives mount " << mount << ", which has no row";
    }
}
