// Every picture the content and the game name is shipped: a missing one shows a generated
// stand-in and a "No picture for" line at start, which a player reads as an unfinished game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/data/OrlItemType.h"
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
