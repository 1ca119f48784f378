// Every world's supply room as the content lays it out: what its guests and places can ask for has a
// pick-up spot in the room and a pool of items in the world's scene. Worlds 2 and 3 once had no supply
// room at all, so their guests' requests were dropped and the pet had nothing to serve.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;
using Kind = Game::Config::InventoryType;

namespace {

// Compares three sources for each world: the layout says which places exist and so what is needed,
// the supply room built from it says what is offered, and the scene's JSON says which pools stand
// behind the kinds. Nothing is simulated, so the bare engine fixture is enough.
class SupplyRoomContent : public EngineTest::EngineFixture {};

// What each kind of place of a layout takes from the supply room; a room's guest asks for one of the
// three request kinds.
const std::multimap<std::string, Kind>& NeedsOfPlaces() {
    // A multimap, because one kind of place can need several items. The keys must match the names
    // used in the layouts; a name not listed here counts as needing nothing, so a new kind of
    // place is checked only once it has been entered.
    static const std::multimap<std::string, Kind> needs = {
        {"Room", Kind::SodaCan},     {"Room", Kind::Sake},
        {"Room", Kind::Onigiri},     {"Toilet", Kind::ToiletPaper},
        {"Sauna", Kind::SaunaCoal},  {"Restaurant", Kind::Sushi},
        {"Restaurant", Kind::Ramen}, {"FishFootMassage", Kind::Towel},
        {"TeaRoom", Kind::Tea}};
    return needs;
}

// The supply module view's field naming the pool of each kind.
const std::map<Kind, std::string>& PoolFields() {
    // The names are looked up literally in the scene, so they have to be spelled as they are
    // there, "SadaCanPool" included. A kind added to the needs must be added here too, since at()
    // throws on one it does not know.
    static const std::map<Kind, std::string> fields = {{Kind::ToiletPaper, "ToiletPaperPool"},
                                                       {Kind::SodaCan, "SadaCanPool"},
                                                       {Kind::SaunaCoal, "CoalPool"},
                                                       {Kind::Sushi, "SushiPool"},
                                                       {Kind::Ramen, "RamenPool"},
                                                       {Kind::Towel, "TowelPool"},
                                                       {Kind::Tea, "TeaPool"},
                                                       {Kind::Sake, "SakePool"},
                                                       {Kind::Onigiri, "OnigiriPool"}};
    return fields;
}

// Parsing runs without exceptions: a missing, empty or malformed file gives a discarded value,
// which the caller has to test before using it.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Every component of a scene by its id, and the level's supply module view.
void IndexScene(const nlohmann::json& node, std::map<int, nlohmann::json>& byId, nlohmann::json& moduleView) {
    // Walks the tree depth first. Components without an id are left out of the index, since
    // nothing can refer to them. If there is no UtilityModuleView the output stays null, which the
    // caller checks; if there were several, the last one visited would be kept.
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c.contains("id")) byId[c["id"].get<int>()] = c;
        if (c.value("type", "") == "UtilityModuleView") moduleView = c;
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        IndexScene(child, byId, moduleView);
}

// For each world the needs are gathered from the layout first, then held against the room's spots
// and finally against the scene's pools. The pool check follows a chain: from the kind to its
// field, from the field's reference to a component, and from that component to a prefab that must
// load.
TEST_F(SupplyRoomContent, EveryWorldHasASpotAndAPoolForWhatItsGuestsAndPlacesAskFor) {
    for (int world = 1; world <= 3; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        std::ifstream in(MoorvalePlacesManager::LayoutPath(world));
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto layout = MoorvalePlacesManager::ParseLayout(text.str(), error);
        ASSERT_TRUE(layout) << error;
        std::vector<MoorvalePlace> utilities;
        std::set<int> areas;
        std::set<Kind> needed;
        for (auto& p : *layout) {
            // The utility entries are kept apart, because they are the only places built below;
            // the others matter just for their names and ids.
            if (p.Name == "Utility") utilities.push_back(p);
            if (p.Name == "Area") areas.insert(p.Id);
            // The set merges repeats: ten guest rooms still ask for the same three kinds. A place
            // without needs gives an empty range.
            auto [from, to] = NeedsOfPlaces().equal_range(p.Name);
            for (auto it = from; it != to; ++it) needed.insert(it->second);
        }
        ASSERT_EQ(utilities.size(), 1u) << "one supply room";
        // Also keeps the test from passing emptily: had no place name matched the table, there
        // would be nothing to compare.
        ASSERT_TRUE(needed.count(Kind::SodaCan)) << "the world has guest rooms";

        auto* root = Platform::GameObject::Create("Level");
        auto* manager = root->AddComponent<MoorvalePlacesManager>();
        ASSERT_TRUE(manager->CreatePlaces(world, utilities));
        // The search includes inactive objects, since a supply room may be hidden until its area
        // is bought.
        auto* room = root->GetComponentInChildren<UtilityView>(true);
        ASSERT_TRUE(room);
        // Called by hand because no level is running here; the room's items and request markers
        // are read only after it.
        room->SetUp();
        EXPECT_TRUE(areas.count(room->Config().Area)) << "its area is one of the world's";
        EXPECT_TRUE(room->MeshesHolder()) << "a building to show once bought";
        std::set<Kind> offered;
        bool disposal = false;
        for (auto* spot : room->Items()) {
            if (spot->Type() == ItemType::GetInventory) offered.insert(spot->Inventory());
            disposal = disposal || spot->Type() == ItemType::DropInventory;
        }
        EXPECT_TRUE(disposal) << "a bin for what is carried in vain";
        for (Kind kind : needed)
            EXPECT_TRUE(offered.count(kind)) << "no spot for kind " << static_cast<int>(kind);
        // Guests' requests need more than a pick-up spot: each of the three kinds must also have
        // an entry of its own in the room, with a marker.
        for (Kind kind : {Kind::SodaCan, Kind::Sake, Kind::Onigiri}) {
            auto it = room->DctRequestUtil().find(kind);
            ASSERT_NE(it, room->DctRequestUtil().end()) << "request kind " << static_cast<int>(kind);
            EXPECT_TRUE(it->second->ItemMarker()) << "the marker that tells a request is waiting";
        }

        // Declared inside the loop, so that a pool missing from one world cannot be found among
        // the components of the world before it.
        std::map<int, nlohmann::json> byId;
        nlohmann::json moduleView;
        const auto scene = ReadJson(Platform::Paths::ContentDir() / "Scenes" /
                                    ("Moorvale" + std::to_string(world) + ".json"));
        ASSERT_FALSE(scene.is_discarded());
        for (const auto& object : scene["objects"]) IndexScene(object, byId, moduleView);
        ASSERT_TRUE(moduleView.is_object()) << "the scene has the supply module's view";
        for (Kind kind : needed) {
            SCOPED_TRACE("pool " + PoolFields().at(kind));
            const auto fields = moduleView.value("fields", nlohmann::json::object());
            ASSERT_TRUE(fields.contains(PoolFields().at(kind)));
            // A field without a reference becomes -1, which is then looked up like any other id
            // and fails the check. That check must come before byId[ref], because indexing a map
            // adds an empty entry for an unknown key.
            const int ref = fields[PoolFields().at(kind)].value("ref", -1);
            ASSERT_TRUE(byId.count(ref));
            const std::string prefab = byId[ref]["fields"].value("_prefab", "");
            EXPECT_TRUE(Platform::Template::Load(prefab)) << prefab;
        }
        // Removes this world's room before the next one is built, so that each pass starts with a
        // level of its own.
        Platform::Object::DestroyImmediate(root);
    }
}

}  // namespace
