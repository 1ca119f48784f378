// Laying out a world: every entry with a template is made in list order at its place; an entry
// whose template is missing is logged and skipped, and the load says it was incomplete.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "game/level/places/MoorvalePlacesManager.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavSurface.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

using Game::Level::MoorvalePlace;
using Game::Level::MoorvalePlacesManager;
using Game::LiveOps::LiveOpsManager;

namespace {

class LayoutLoading : public EngineTest::EngineFixture {};

TEST_F(LayoutLoading, AMissingTemplateIsSkippedAndReportedTheRestStands) {
    auto* root = Platform::GameObject::Create("Level");
    auto* manager = root->AddComponent<MoorvalePlacesManager>();
    std::vector<MoorvalePlace> places(3);
    places[0].Name = "Room";
    places[0].Id = 0;
    places[0].Position = {-5.5f, 0, 4};
    places[1].Name = "NoSuchPlace";
    // The template path is built from the world, name and id, so world 1 with NoSuchPlace and 7
    // gives the path expected in the log below.
    places[1].Id = 7;
    places[2].Name = "Room";
    places[2].Id = 1;
    places[2].Position = {-2.5f, 0, 4};
    places[2].Rotation = {0, 90, 0};
    EngineTest::LogCapture log;
    // False means that something was skipped, not that nothing was made: the entries before and
    // after the missing one are both created.
    EXPECT_FALSE(manager->CreatePlaces(1, places));
    EXPECT_TRUE(log.Contains("Prefab/Moorvale1/NoSuchPlace7"));
    ASSERT_EQ(manager->MissingTemplates(), std::vector<std::string>{"Prefab/Moorvale1/NoSuchPlace7"});
    ASSERT_EQ(manager->Created().size(), 2u);
    auto* first = manager->Created()[0].Get();
    auto* second = manager->Created()[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform()->parent(), root->transform());
    // A match at position 0 is a starts-with test, so the instance's name may carry more text
    // after the template's.
    EXPECT_EQ(first->name().rfind("Room0", 0), 0u);
    EXPECT_EQ(second->transform()->position(), (Platform::Vector3{-2.5f, 0, 4}));
    EXPECT_NEAR(second->transform()->eulerAngles().y, 90, 0.01f);
}

// The shipped Xmas scenery stands in for the normal one while the event runs: it keeps every
// obstacle where it was, so the walkable grid and the paths do not move, and it is dressed.
TEST_F(LayoutLoading, TheShippedXmasSceneryKeepsEveryObstacleOfTheNormalOne) {
    using Rect = std::array<float, 4>;
    // Collects the world rectangles of all obstacles in one scenery. A missing template returns an
    // empty list and leaves made null, which the assert after the two calls catches.
    auto obstacles = [](const char* path, Platform::GameObject*& made) {
        std::vector<Rect> rects;
        auto t = Platform::Template::Load(path);
        if (!t) return rects;
        made = Platform::Object::Instantiate(*t, nullptr);
        for (auto* box : made->GetComponentsInChildren<Platform::NavObstacle>()) {
            Rect r{};
            box->WorldRect(r[0], r[1], r[2], r[3]);
            rects.push_back(r);
        }
        // Sorted so that the two sceneries may list their obstacles in a different order and still
        // compare equal.
        std::sort(rects.begin(), rects.end());
        return rects;
    };
    Platform::GameObject* normal = nullptr;
    Platform::GameObject* xmas = nullptr;
    const auto before = obstacles("Prefab/Moorvale1_Static", normal);
    const auto during = obstacles("Prefab/Moorvale1_Static_Xmas", xmas);
    ASSERT_TRUE(normal && xmas);
    // Without this, two sceneries with no obstacles at all would pass as equal.
    ASSERT_FALSE(before.empty());
    // The floats are compared exactly, so even a slightly shifted obstacle in the variant fails.
    EXPECT_EQ(during, before);
    EXPECT_NE(xmas->transform()->Find("XmasTree"), nullptr);
    EXPECT_GT(xmas->GetComponentsInChildren<Platform::MeshRenderer>().size(),
              normal->GetComponentsInChildren<Platform::MeshRenderer>().size());
}

// A content folder of its own: world 1's normal scenery and its Xmas variant.
class EventScenery : public LayoutLoading {
protected:
    void SetUp() override {
        LayoutLoading::SetUp();
        _oldContent = Platform::Paths::ContentDir();
        std::filesystem::create_directories(_dir.path() / "Prefab");
        // World 2 gets an Xmas template too, so when it keeps its normal scenery the cause is the
        // world 1 rule and not a missing file. Each root is named after its file, which lets
        // SceneryName tell them apart.
        for (const char* name :
             {"Moorvale1_Static", "Moorvale2_Static", "Moorvale1_Static_Xmas", "Moorvale2_Static_Xmas"})
            std::ofstream(_dir.path() / "Prefab" / (std::string(name) + ".json"))
                << R"({"root":{"name":")" << name << R"("}})";
        Platform::Paths::SetContentDir(_dir.path());
        // Templates cached from the previous content folder would otherwise be served in place of
        // these; TearDown clears the cache again for the same reason.
        Platform::Template::ClearCache();
        _oldStep = Platform::Application::headlessFrameStep();
        // One frame lasts one second, so Frames(n) reads as n seconds and a 3 s wait takes three
        // frames.
        Platform::Application::SetHeadlessFrameStep(1.0);
        // Created before any world, because loading the event scenery subscribes to this manager's
        // update event.
        _liveOps = Platform::GameObject::Create("LiveOps")->AddComponent<LiveOpsManager>();
    }
    void TearDown() override {
        Platform::Paths::SetContentDir(_oldContent);
        Platform::Template::ClearCache();
        Platform::Application::SetHeadlessFrameStep(_oldStep);
        LayoutLoading::TearDown();
    }
    // The layout is empty, as only the scenery matters here. CreatePlaces comes first: it sets the
    // world and its normal scenery, which the event loading may then replace.
    MoorvalePlacesManager* World(int world) {
        auto* manager = Platform::GameObject::Create("Level")->AddComponent<MoorvalePlacesManager>();
        manager->CreatePlaces(world, {});
        manager->LoadEventStaticEnvironment();
        return manager;
    }
    static std::string SceneryName(MoorvalePlacesManager* m) {
        return m->StaticEnvironment() ? m->StaticEnvironment()->name() : "";
    }
    StorageTestDir _dir;
    std::filesystem::path _oldContent;
    double _oldStep = 0;
    LiveOpsManager* _liveOps = nullptr;
};

TEST_F(EventScenery, World1SwapsOnceTheEventIsOnAndItsRecordHasCome) {
    MoorvalePlacesManager* manager = World(1);
    EXPECT_EQ(SceneryName(manager).rfind("Moorvale1_Static", 0), 0u);
    // The prefix checked above also fits the Xmas name, so the whole name is kept for the later
    // checks that nothing has changed.
    const std::string normal = SceneryName(manager);
    EXPECT_EQ(_liveOps->ON_UPDATE_LIVEOPS().Count(), 1) << "no event yet: it waits for one";

    _liveOps->UpdateLiveOps(false);
    Frames(2);
    EXPECT_EQ(SceneryName(manager), normal);
    EXPECT_EQ(_liveOps->ON_UPDATE_LIVEOPS().Count(), 1) << "an event that is not on keeps the wait";

    // The event is announced before its record comes; the record arrives during the waits.
    _liveOps->UpdateLiveOps(true);
    // The handler is dropped as soon as the event is on, before the record is known; from here on
    // only the timed waits look for it.
    EXPECT_EQ(_liveOps->ON_UPDATE_LIVEOPS().Count(), 0);
    // Seven seconds cover two full waits of 3 s without a record, and the normal scenery must
    // survive both.
    Frames(7);
    EXPECT_EQ(SceneryName(manager), normal);
    _liveOps->SetCurrentEvent(
        Game::LiveOps::LiveOpsEventRecord{.Mascot = Game::LiveOps::LiveOpsMascot::Xmas});
    // Four more seconds reach 11 in all, past the end of the third wait at 9 s, where the record
    // is found and the scenery swapped.
    Frames(4);
    EXPECT_EQ(SceneryName(manager).rfind("Moorvale1_Static_Xmas", 0), 0u);
    Platform::GameObject* variant = manager->StaticEnvironment();
    // Announcing the event again must not build the variant a second time, so the very same object
    // is expected.
    _liveOps->UpdateLiveOps(true);
    Frames(4);
    EXPECT_EQ(manager->StaticEnvironment(), variant) << "the swap happens once";
}

TEST_F(EventScenery, OtherWorldsAMissingVariantAndALateRecordKeepTheNormalScenery) {
    _liveOps->SetCurrentEvent(
        Game::LiveOps::LiveOpsEventRecord{.Mascot = Game::LiveOps::LiveOpsMascot::Xmas});
    _liveOps->UpdateLiveOps(true);
    MoorvalePlacesManager* world2 = World(2);
    Frames(2);
    EXPECT_EQ(SceneryName(world2).rfind("Moorvale2_Static", 0), 0u);
    EXPECT_EQ(SceneryName(world2).find("Xmas"), std::string::npos) << "only world 1 has event scenery";

    // A mascot without a variant: the normal scenery stands.
    _liveOps->SetCurrentEvent(
        Game::LiveOps::LiveOpsEventRecord{.Mascot = Game::LiveOps::LiveOpsMascot::Mouse});
    MoorvalePlacesManager* world1 = World(1);
    Frames(2);
    EXPECT_EQ(SceneryName(world1).rfind("Moorvale1_Static", 0), 0u);
    EXPECT_EQ(SceneryName(world1).find("Mouse"), std::string::npos);

    // No record within ten waits of 3 s: the normal scenery stays, even if the record comes later.
    _liveOps->SetCurrentEvent(std::nullopt);
    MoorvalePlacesManager* late = World(1);
    const std::string normal = SceneryName(late);
    // Ten waits of 3 s end at 30 s, and 31 frames of one second go just past that.
    Frames(31);
    _liveOps->SetCurrentEvent(
        Game::LiveOps::LiveOpsEventRecord{.Mascot = Game::LiveOps::LiveOpsMascot::Xmas});
    // Ten further seconds would hold three more waits, enough to show that the search has really
    // stopped.
    Frames(10);
    EXPECT_EQ(SceneryName(late), normal);
}

TEST_F(EventScenery, AWorldUnloadedBeforeTheEventLeavesNoHandler) {
    MoorvalePlacesManager* manager = World(1);
    ASSERT_EQ(_liveOps->ON_UPDATE_LIVEOPS().Count(), 1);
    Platform::Object::Destroy(manager->gameObject());
    // Destroy does not act at once, so a frame has to pass before the handler count is checked.
    Frames(1);
    EXPECT_EQ(_liveOps->ON_UPDATE_LIVEOPS().Count(), 0);
    _liveOps->UpdateLiveOps(true);  // nothing left to call
}

TEST(LayoutVector, TheCompactFormHoldsOnlyNonZeroPartsAndReadsBackUnchanged) {
    struct Case {
        Game::Level::SerializableVector3 v;
        const char* json;
    };
    const Case cases[] = {
        {{0, 0, 0}, "null"},
        {{1.5f, 0, -2}, R"({"X":1.5,"Z":-2.0})"},
        {{0, 3, 0}, R"({"Y":3.0})"},
        {{-1, 2, 4}, R"({"X":-1.0,"Y":2.0,"Z":4.0})"},
    };
    for (const Case& c : cases) {
        const auto compact = c.v.ToJsonObject();
        // Parts equal to zero are left out, and a vector with none left becomes null instead of an
        // empty object.
        EXPECT_EQ(compact.dump(), c.json);
        EXPECT_EQ(c.v.ToVector3(), (Platform::Vector3{c.v.X, c.v.Y, c.v.Z}));
        // A present vector object reads back whatever parts it leaves out.
        nlohmann::ordered_json entry = {{"Name", "Room"}, {"Id", 0}};
        // The all-zero vector gives null, so an empty object takes its place: the check is that
        // absent parts read as 0.
        entry["Position"] = compact.is_null() ? nlohmann::ordered_json::object() : compact;
        std::string error;
        auto places = MoorvalePlacesManager::ParseLayout("[" + entry.dump() + "]", error);
        ASSERT_TRUE(places) << error;
        EXPECT_EQ((*places)[0].Position, c.v) << c.json;
    }
}

// Keys match in any case, at both the entry and the vector level. An absent part is 0 even in
// Scale, so giving only X as 2 yields (2, 0, 0) and not (2, 1, 1).
TEST(LayoutParse, CaseInsensitiveKeysAndMissingPartsReadAsZero) {
    std::string error;
    auto places = MoorvalePlacesManager::ParseLayout(
        R"([{"name":"Room","ID":3,"position":{"x":1,"Z":2}},{"Name":"Area","Id":1,"Scale":{"X":2}}])", error);
    ASSERT_TRUE(places) << error;
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[0].Id, 3);
    EXPECT_EQ((*places)[0].Position, (Platform::Vector3{1, 0, 2}));
    EXPECT_EQ((*places)[1].Scale, (Platform::Vector3{2, 0, 0}));
    // One bad entry fails the whole layout: an object in place of the list, an element that is not
    // an object, an entry without a name, an id that is text, and JSON that is cut off.
    for (const char* bad : {"{}", "[1]", R"([{"Id":1}])", R"([{"Name":"A","Id":"x"}])", "[{"}) {
        EXPECT_FALSE(MoorvalePlacesManager::ParseLayout(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
