/*
 * Writes scene and template JSON into a temporary content folder, loads it through the engine and
 * checks the objects that result. PlaceView is the component the files fill: its visited field
 * names are the JSON keys, and its handles are filled from {"ref": id} entries. Loading sets
 * fields and references before any Awake runs, and bad input is logged with its object while the
 * rest still loads. Other tests follow copies of templates, the frames an asynchronous load takes,
 * nesting limits and paths that lead out of the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
enum class Kind { Room = 0, Toilet = 1, Sauna = 2 };
}  // namespace

// Gives the loader the text names for Kind. It stands between two unnamed namespaces because a
// specialization must be declared in a scope enclosing the template, and it must come before
// PlaceView's visitor first uses it.
template <>
struct Platform::EnumNames<Kind> {
    static std::vector<std::pair<std::string, Kind>> Get() {
        return {{"Room", Kind::Room}, {"Toilet", Kind::Toilet}, {"Sauna", Kind::Sauna}};
    }
};

namespace {
// Not a component: a plain struct that becomes loadable as a list element through its own
// VisitFields.
struct Slot {
    int count = 0;
    Vector3 offset;
    void VisitFields(FieldVisitor& v) { v.Field("count", count).Field("offset", offset); }
};

// Holds one field for each kind of value the loader is tested on: scalars, enum, colour, lists,
// nested structs, handles and asset paths.
class PlaceView : public MonoBehaviour {
public:
    int price = 0;
    bool open = false;
    std::string title;
    Kind kind = Kind::Room;
    Color tint;
    std::vector<int> levels;
    std::vector<Slot> slots;
    Handle<Transform> door;
    Handle<PlaceView> neighbour;
    Handle<GameObject> sign;
    TemplateRef guest;
    AssetRef icon;
    // Left out of VisitFields, so no file can set it; only Awake does.
    bool neighbourSeenInAwake = false;
    // These strings must match the keys in the JSON exactly; a key without a match, such as
    // "_colour", is logged as "no such field".
    void VisitFields(FieldVisitor& v) override {
        v.Field("_price", price).Field("_open", open).Field("_title", title).Field("_kind", kind);
        v.Field("_tint", tint).Field("_levels", levels).Field("_slots", slots).Field("_door", door);
        v.Field("_neighbour", neighbour).Field("_sign", sign).Field("_guest", guest).Field("_icon", icon);
    }
    // Records whether the handle already resolved at this moment, since looking after the load
    // could not tell whether it was set before or after Awake.
    void Awake() override { neighbourSeenInAwake = static_cast<bool>(neighbour); }
};

class SceneLoading : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Register<PlaceView>();
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("moorvale-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Scenes");
        std::filesystem::create_directories(dir / "Prefab");
        Paths::SetContentDir(dir);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Paths::SetContentDir({});
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a loader opens it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
};

// Room0 refers to ids 3, 4 and 11, all of which come later in the text, so references can be
// resolved only after the objects exist. Room1 holds four deliberate errors next to one good
// title: a text as price, an unknown enum name, an unknown field and an unknown component type.
const char* kWorld = R"({
  "objects": [
    { "name": "Places", "id": 1, "children": [
      { "name": "Room0", "id": 2, "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "PlaceView", "id": 10, "fields": {
            "_price": 250, "_open": true, "_title": "Lobby", "_kind": "Sauna", "_tint": "#FF000080",
            "_levels": [1, 2, 3], "_slots": [ {"count": 2, "offset": [0, 1, 0]} ],
            "_door": {"ref": 3}, "_neighbour": {"ref": 11}, "_sign": {"ref": 4},
            "_guest": "Prefab/Guest", "_icon": "Sprites/lobby" } } ],
        "children": [ { "name": "Door", "id": 3 }, { "name": "Sign", "id": 4, "active": false } ] },
      { "name": "Room1", "components": [ { "type": "PlaceView", "id": 11, "fields": {
            "_price": "cheap", "_kind": "Kitchen", "_title": "Second", "_colour": 1 } },
          { "type": "NoSuchView" } ] }
    ] }
  ]
})";
}  // namespace

TEST_F(SceneLoading, SceneFieldsAndReferencesAreSetBeforeAwakeAndBadFieldsAreLoggedWithTheirObject) {
    EngineTest::LogCapture log;
    Write("Scenes/World1.json", kWorld);
    SceneManager::SetBuildScenes({"Boot", "World1"});
    Scene s = SceneManager::LoadScene("World1", LoadSceneMode::Additive);
    ASSERT_TRUE(s.isLoaded());
    // The build index is the position in the list given to SetBuildScenes: Boot is 0, World1 is 1.
    EXPECT_EQ(s.buildIndex(), 1);
    ASSERT_EQ(s.rootCount(), 1);

    GameObject* room0 = GameObject::Find("Places/Room0");
    ASSERT_NE(room0, nullptr);
    auto* v = room0->GetComponent<PlaceView>();
    EXPECT_EQ(v->price, 250);
    EXPECT_TRUE(v->open);
    EXPECT_EQ(v->title, "Lobby");
    EXPECT_EQ(v->kind, Kind::Sauna);
    // The last two hex digits are alpha: 80 is 128, so 128/255, about 0.502.
    EXPECT_TRUE(v->tint == Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(v->levels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(v->slots.size(), 1u);
    EXPECT_TRUE(v->slots[0].offset == Vector3(0, 1, 0));
    // Id 3 names an object, but the handle is to a Transform, so the reference resolves to that
    // object's transform. Id 11 names a component directly.
    EXPECT_EQ(v->door.Get(), room0->transform()->Find("Door"));
    EXPECT_EQ(v->sign->name(), "Sign");
    EXPECT_FALSE(v->sign->activeSelf());
    EXPECT_EQ(v->guest.path(), "Prefab/Guest");
    EXPECT_EQ(v->icon.path, "Sprites/lobby");
    EXPECT_TRUE(v->neighbourSeenInAwake) << "references to later objects are set before any Awake";
    EXPECT_TRUE(room0->transform()->position() == Vector3(1, 2, 3));

    auto* second = v->neighbour.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title, "Second") << "good fields load next to bad ones";
    // The text "cheap" doesn't fit an int, so the field keeps its default of 0.
    EXPECT_EQ(second->price, 0);
    EXPECT_TRUE(log.Contains("World1.json: object 'Places/Room1': component 'PlaceView': field '_price'"));
    EXPECT_TRUE(log.Contains("unknown enum name 'Kitchen'"));
    EXPECT_TRUE(log.Contains("field '_colour': no such field"));
    EXPECT_TRUE(log.Contains("object 'Places/Room1': unknown component type 'NoSuchView'"));
}

TEST_F(SceneLoading, InstantiatedTemplatesPointAtTheirOwnPartsAndCopiesOfCopiesToo) {
    Write("Prefab/Guest.json", R"({"root": {"name": "Guest", "id": 1,
        "components": [{"type": "PlaceView", "fields": {"_door": {"ref": 2}, "_price": 5}}],
        "children": [{"name": "Hat", "id": 2}]}})");
    auto tpl = Template::Load("Prefab/Guest");
    ASSERT_NE(tpl, nullptr);
    GameObject* parent = GameObject::Create("Lobby");
    GameObject* a = Object::Instantiate(*tpl, parent->transform());
    // Copies the instance a, not the template. Copying the handle as it stands would leave b's
    // door pointing at a's Hat.
    GameObject* b = Object::Instantiate(a);
    auto* va = a->GetComponent<PlaceView>();
    auto* vb = b->GetComponent<PlaceView>();
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(va->door.Get(), a->transform()->Find("Hat"));
    EXPECT_EQ(vb->door.Get(), b->transform()->Find("Hat")) << "copy references are remapped to the copy";
    EXPECT_EQ(vb->price, 5);
    EXPECT_EQ(Template::Load("Prefab/Missing"), nullptr);
}

TEST_F(SceneLoading, AsyncLoadsReportProgressAndSingleLoadsReplaceScenesButNotDontDestroyOnLoad) {
    Write("Scenes/Boot.json", R"({"objects": [{"name": "GameStart"}]})");
    Write("Scenes/World1.json", kWorld);
    SceneManager::SetBuildScenes({"Boot", "World1"});
    EngineTest::LogCapture log;
    SceneManager::LoadScene("Boot");
    // Boot's only object is set to outlive its scene, which the Single load at the end relies on.
    Object::DontDestroyOnLoad(GameObject::Find("GameStart"));
    std::vector<std::string> loaded;
    // Added after Boot was loaded, so World1 is the first name it collects.
    SceneManager::AddSceneLoaded([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });

    auto op = SceneManager::LoadSceneAsync("World1", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    // After one frame the load waits at 0.9 and no callback has run; the second frame completes it
    // and reports the scene.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(loaded.empty());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loaded, (std::vector<std::string>{"World1"}));
    // The additive load keeps Boot, so two scenes are counted.
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    // The argument is World1's build index; the unload is done within one frame and takes the
    // scene's objects with it.
    auto unload = SceneManager::UnloadSceneAsync(1);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("Room0"), nullptr);
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).IsValid());

    SceneManager::LoadScene("World1", LoadSceneMode::Single);
    // Single mode replaces Boot, leaving World1 alone.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(GameObject::Find("GameStart"), nullptr) << "don't-destroy-on-load objects survive";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "World1");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' not found"));
}

// Two parts of one template under the same id: a later one used to take the id over, so a
// reference meant for the outer part landed on a nested one.
TEST_F(SceneLoading, ATemplateIdUsedTwiceIsLoggedAndReferencesKeepItsFirstOwner) {
    EngineTest::LogCapture log;
    Write("Prefab/Box.json", R"({"root": {"name": "Box", "id": 1,
        "components": [{"type": "PlaceView", "fields": {"_door": {"ref": 2}}}],
        "children": [{"name": "Frame", "id": 2, "children": [{"name": "Button", "id": 2}]}]}})");
    auto tpl = Template::Load("Prefab/Box");
    // A repeated id is logged but doesn't make the template fail to load.
    ASSERT_NE(tpl, nullptr);
    GameObject* box = Object::Instantiate(*tpl);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<PlaceView>()->door.Get(), box->transform()->Find("Frame"));
    EXPECT_TRUE(log.Contains("id 2 is already used"));
}

TEST_F(SceneLoading, BadNamesHugeNumbersAndDeepNestingAreLoggedNotACrash) {
    EngineTest::LogCapture log;
    // A name that is not a text, and numbers too large for the field's type.
    Write("Scenes/Odd.json", R"({"objects": [
        {"name": 12, "layer": 3.2e20, "components": [ {"type": "PlaceView", "fields": {"_price": 3.2e20}} ]},
        {"name": "Sibling", "components": [ {"type": "PlaceView", "fields": {"_price": 7}} ]} ]})");
    Scene odd = SceneManager::LoadScene("Odd");
    ASSERT_TRUE(odd.IsValid());
    // A name that isn't text is replaced by the default "GameObject", which is how the test finds
    // the object.
    auto* fallback = GameObject::Find("GameObject");
    ASSERT_NE(fallback, nullptr);
    // 3.2e20 is far beyond an int, and converting such a double in C++ is undefined, so the value
    // is range-checked and the default stays.
    EXPECT_EQ(fallback->GetComponent<PlaceView>()->price, 0);
    EXPECT_EQ(fallback->layer(), 0);
    ASSERT_NE(GameObject::Find("Sibling"), nullptr);
    EXPECT_EQ(GameObject::Find("Sibling")->GetComponent<PlaceView>()->price, 7) << "the loader goes on";
    EXPECT_TRUE(log.Contains("\"name\" must be a text"));
    EXPECT_TRUE(log.Contains("in range"));

    // Children nested 2,000 deep: in a file the parser refuses it; built in memory, the builder
    // and a copy of the copy stop at their depth limit.
    nlohmann::json node = {{"name", "leaf"}};
    // Builds from the leaf outwards: each pass wraps the previous node in a new parent, ending
    // with 2,001 levels. Moving avoids copying the growing tree each time.
    for (int i = 0; i < 2000; ++i) {
        nlohmann::json parent = {{"name", "n"}, {"children", nlohmann::json::array()}};
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    // Copies node here, because the in-memory half of the test still needs it and moves it away
    // below.
    Write("Prefab/Deep.json", nlohmann::json{{"root", node}}.dump());
    EXPECT_EQ(Template::Load("Prefab/Deep"), nullptr);
    auto deep = Template::FromJson(nlohmann::json{{"root", std::move(node)}}, "deep");
    ASSERT_TRUE(deep);
    GameObject* built = Object::Instantiate(*deep);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(Object::Instantiate(built), nullptr);
    int depth = 1;
    // Follows the first child down to the end. The count starts at 1, so the root itself counts
    // towards the limit.
    for (Transform* t = built->transform(); !t->children().empty(); t = t->children().front()) ++depth;
    EXPECT_EQ(depth, HierarchyBuilder::kMaxObjectDepth);
    EXPECT_TRUE(log.Contains("nested deeper than"));
}

TEST_F(SceneLoading, TemplatePathsStayInsideTheContentFolder) {
    EngineTest::LogCapture log;
    const auto outside = dir.parent_path() / ("moorvale-outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outside);
    // A valid template, so a null result below can't come from broken JSON.
    std::ofstream(outside / "Evil.json") << R"({"root": {"name": "Evil"}})";
    std::filesystem::create_symlink(outside / "Evil.json", dir / "Prefab" / "Link.json");
    std::filesystem::create_symlink(outside, dir / "Prefab" / "Out");
    Write("Prefab/Fine.json", R"({"root": {"name": "Fine"}})");
    // Shows that loading from this folder works, so the refusals below are about where the paths
    // lead.
    EXPECT_NE(Template::Load("Prefab/Fine"), nullptr);
    // Four ways out: a parent step, a link to a file, a link to a folder, and an absolute path.
    for (const std::string path : {"../" + outside.filename().string() + "/Evil", std::string("Prefab/Link"),
                                   std::string("Prefab/Out/Evil"), outside.string() + "/Evil"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Template::Load(path), nullptr);
    }
    EXPECT_TRUE(log.Contains("refused"));
    // This folder lies beside the fixture's own, so TearDown would not remove it.
    std::filesystem::remove_all(outside);
}
