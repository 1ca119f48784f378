/*
 * Checks how content paths become texts, templates, sprites and atlases, and what the kits
 * remember between calls. Tests write small files below the content folder, load them through
 * Resources or one of the kits, and compare the result with the shared registry that
 * BriskoResourceManager keeps by atlas name. Asynchronous loads finish only as frames run, so
 * Frames comes before a result is read. Several tests write a file after a first failed load,
 * which shows whether that miss was cached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/resources/BriskoAtlasCloudSettings.h"
#include "kit/resources/BriskoResourceManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "tests/kit/resources/ContentDirFixture.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace fs = std::filesystem;
using namespace Brisko::ResourceManager;
using Platform::Resources;

namespace {

// An empty component whose only use is to have StartCoroutine called on it in the shared-load
// test.
struct KitRoutineRunner : Platform::MonoBehaviour {};

class ResourceStoreTest : public ResourcesTest::ContentDirFixture {
protected:
    ResourceStoreTest() : ContentDirFixture("moorvale-res-") {}
    // A relative path lands in the content folder unless another base is passed. Since rel is
    // simply joined on, "../x" ends up beside the content folder but still below the temporary
    // root, where TearDown removes it.
    void Write(const fs::path& rel, const std::string& text, const fs::path& base = {}) {
        const fs::path file = (base.empty() ? content : base) / rel;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(ResourceStoreTest, PathsThatLeaveTheContentRootAreRefusedAndLogged) {
    Write("Configs/Shop.tsv", "a\tb");
    Write("../secret.txt", "outside");  // next to the content folder
    // Neither link has ".." in the path used to reach it, so a check of the path text alone would
    // let both through; the real target has to be looked at too.
    fs::create_symlink(root / "secret.txt", content / "Linked.txt");
    fs::create_directory_symlink(root, content / "Up");

    struct Case {
        const char* path;
        bool found;
        bool refused;  // an error is logged
    };
    // A missing file and a refused path both yield no text; only the refusal logs an error. Form
    // counts as well as target: "Configs/./Shop" would lead to an existing file, yet it is
    // refused. "Configs/../../secret" climbs from content/Configs to the root, where secret.txt
    // does exist.
    const Case cases[] = {
        {"Configs/Shop", true, false},   {"Configs/Missing", false, false},
        {"../secret", false, true},      {"Configs/../../secret", false, true},
        {"Configs/./Shop", false, true}, {"/etc/passwd", false, true},
        {"Configs//Shop", false, true},  {"Configs\\Shop", false, true},
        {"C:/Windows/win", false, true}, {"", false, true},
        {"Linked", false, true},     // a link inside that points outside
        {"Up/secret", false, true},  // a linked folder that leads outside
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an error logged by one path cannot count for the
        // next.
        EngineTest::LogCapture log;
        const auto text = Resources::LoadText(c.path);
        EXPECT_EQ(text.has_value(), c.found) << c.path;
        EXPECT_EQ(!log.errors.empty(), c.refused) << c.path;
        if (c.refused) {
            // Every kind of load refuses the same way.
            EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
            EXPECT_FALSE(Resources::LoadAtlas(c.path).has_value()) << c.path;
        }
    }
    EXPECT_EQ(*Resources::LoadText("Configs/Shop"), "a\tb");
}

TEST_F(ResourceStoreTest, AsyncLoadFinishesOnALaterFrame) {
    Write("Texts/Hello.txt", "hello");
    auto request = Resources::LoadAsync("Texts/Hello", Platform::ResourceKind::Text);
    auto missing = Resources::LoadAsync("Texts/Nope", Platform::ResourceKind::Text);
    // Not done even though the file is already there: completion comes with a frame, so callers
    // cannot rely on an immediate answer.
    EXPECT_FALSE(request->isDone());
    Frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->asset().text, "hello");
    // A missing file also completes its request. Only found() tells the two outcomes apart.
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset().found());
}

TEST_F(ResourceStoreTest, LoadTextOfAMissingPathIsNone) {
    EXPECT_FALSE(LoadResourceKit::LoadText("Configs/ConfigShop").has_value());
    // The path was asked for once while it was missing. Finding it now shows that a text miss is
    // not cached, unlike the atlas and prefab misses tested below.
    Write("Configs/ConfigShop.tsv", "Id\n1");
    EXPECT_EQ(LoadResourceKit::LoadText("Configs/ConfigShop"), "Id\n1");
}

TEST_F(ResourceStoreTest, AtlasLooksUpItsEntriesByNameAndTheLaterDuplicateWins) {
    Write("Texts/Outro.txt", "bye");
    // Entries come in two forms. A plain string is a path and takes its last part as its name, so
    // "Icons/Gem" is found as "Gem"; an object states its own name. The number 42 is neither and
    // is skipped with an error, without spoiling the rest of the atlas. "Tuning" appears twice,
    // with speeds 2 and 3, and the lookup gives 3.
    Write("Atlas/Shop.atlas", R"({
        "sprites": ["Icons/Gem", {"name": "Coin", "path": "Icons/Coin"}, 42],
        "assets": [{"name": "Tuning", "value": {"speed": 2}}, {"name": "Tuning", "value": {"speed": 3}}],
        "texts": [{"name": "Intro", "text": "hi"}, "Texts/Outro", "Texts/Missing"] })");
    EngineTest::LogCapture log;
    AtlasPtr atlas = BriskoResourceManager::ResourceKit().LoadAtlas("Atlas/Shop", "shop");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprite("Gem")->path, "Icons/Gem");
    EXPECT_EQ(atlas->GetSprite("Coin")->path, "Icons/Coin");
    EXPECT_FALSE(atlas->GetSprite("Ruby").has_value());
    EXPECT_EQ(atlas->GetAsset<JsonDataAsset>("Tuning")->value()["speed"], 3);
    EXPECT_EQ(atlas->GetText("Intro"), "hi");
    EXPECT_EQ(atlas->GetText("Outro"), "bye");
    // An unknown text comes back as an empty string, so a caller cannot tell it from an entry that
    // is empty. Sprites and prefabs signal a miss with no value and null.
    EXPECT_EQ(atlas->GetText("Nothing"), "");
    EXPECT_EQ(atlas->GetPrefab("Nothing"), nullptr);
    EXPECT_EQ(log.errors.size(), 2u);  // the number sprite and the missing text
}

TEST_F(ResourceStoreTest, SyncAtlasMissIsRememberedButAsyncMissIsNot) {
    auto& kit = BriskoResourceManager::ResourceKit();
    EXPECT_EQ(kit.LoadAtlas("Atlas/Late", "late"), nullptr);
    Write("Atlas/Late.atlas", R"({"texts": [{"name": "a", "text": "b"}]})");
    EXPECT_EQ(kit.LoadAtlas("Atlas/Late", "late"), nullptr);  // the miss is registered

    auto first = kit.LoadAtlasAsync("Atlas/Other", "other");
    Frames(2);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), nullptr);
    // The failed asynchronous load must leave no entry, not even a null one, or the second attempt
    // below would be answered from the registry.
    EXPECT_EQ(BriskoResourceManager::Registry().count("other"), 0u);
    Write("Atlas/Other.atlas", R"({"texts": [{"name": "a", "text": "b"}]})");
    auto second = kit.LoadAtlasAsync("Atlas/Other", "other");
    Frames(2);
    ASSERT_TRUE(second.IsCompleted());
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_EQ(second.Result()->GetText("a"), "b");
}

TEST_F(ResourceStoreTest, ConcurrentAsyncAtlasLoadsShareOneReadAndOneAtlas) {
    Write("Atlas/Hud.atlas", R"({"texts": [{"name": "t", "text": "x"}]})");
    auto& kit = BriskoResourceManager::ResourceKit();
    // The counter runs on across loads, so only the difference from this starting value says how
    // often the test read a file.
    const auto readsBefore = Resources::FileReadCount();
    auto a = kit.LoadAtlasAsync("Atlas/Hud", "hud");
    auto b = kit.LoadAtlasAsync("Atlas/Hud", "hud");
    AtlasPtr fromRoutine;
    bool routineDone = false;
    auto holder = Platform::GameObject::Create("holder");
    auto* runner = holder->AddComponent<KitRoutineRunner>();
    // The coroutine form joins the same pending load as the two calls above. All three start
    // before a frame runs, so one file read has to serve them all.
    runner->StartCoroutine(kit.LoadAtlasConroutine("Atlas/Hud", "hud", [&](AtlasPtr p) {
        fromRoutine = p;
        routineDone = true;
    }));
    Frames(3);
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted() && routineDone);
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.Result(), fromRoutine);
    EXPECT_EQ(Resources::FileReadCount() - readsBefore, 1u);
    EXPECT_FALSE(kit.IsLoading("hud"));
    EXPECT_EQ(BriskoResourceManager::GetAtlas("hud"), a.Result());
}

TEST_F(ResourceStoreTest, ClearAllKeepsOnlyNeverUnloadAtlases) {
    // An empty JSON object is a valid atlas with no entries, which is enough to fill the registry.
    Write("Atlas/A.atlas", "{}");
    Write("Atlas/B.atlas", "{}");
    auto& kit = BriskoResourceManager::ResourceKit();
    kit.LoadAtlas("Atlas/A", "a");
    kit.LoadAtlas("Atlas/B", "b");
    BriskoResourceManager::AddNerverUnloadAtlas("a");
    BriskoResourceManager::AddNerverUnloadAtlas("");  // ignored
    // Drops "b" and keeps the protected "a". Protection lasts only until it is removed, so the
    // second ClearAll empties the registry.
    BriskoResourceManager::ClearAll();
    EXPECT_NE(BriskoResourceManager::GetAtlas("a"), nullptr);
    EXPECT_EQ(BriskoResourceManager::Registry().count("b"), 0u);
    BriskoResourceManager::RemoveNerverUnloadAtlas("a");
    BriskoResourceManager::ClearAll();
    EXPECT_TRUE(BriskoResourceManager::Registry().empty());
}

TEST_F(ResourceStoreTest, PrefabCacheKeepsMissesAndSpritesAreReadOncePerTexture) {
    auto& kit = BriskoResourceManager::ResourceKit();
    EXPECT_EQ(kit.LoadPrefab("Prefab/Coin", "coin"), nullptr);
    Write("Prefab/Coin.json", R"({"root": {"name": "Coin"}})");
    EXPECT_EQ(kit.LoadPrefab("Prefab/Coin", "coin"), nullptr);  // cached miss
    // The cache goes by the name in the second argument, not by the path: "coin" still holds its
    // null, while "coin2" reads the same file afresh and finds it.
    ASSERT_NE(kit.LoadPrefab("Prefab/Coin", "coin2"), nullptr);
    auto async = kit.LoadPrefabAsync("Prefab/Coin", "coin3");
    Frames(2);
    ASSERT_TRUE(async.IsCompleted());
    ASSERT_NE(async.Result(), nullptr);
    EXPECT_EQ(async.Result()->name(), "Coin");

    // One byte is enough because the lookup goes by file name and does not decode the image.
    Write("Icons/Sheet/Gem.png", "x");
    Write("Icons/Sheet/Coin.png", "x");
    EXPECT_EQ(kit.LoadSprite("Icons/Sheet", "sheet", "Gem")->path, "Icons/Sheet/Gem");
    // Deleted after the first sprite lookup, so finding "Coin" afterwards proves that the folder's
    // map was kept from that call.
    fs::remove(content / "Icons/Sheet/Coin.png");
    EXPECT_TRUE(kit.LoadSprite("Icons/Sheet", "sheet", "Coin").has_value());  // the map was read once
    EXPECT_FALSE(kit.LoadSprite("Icons/Sheet", "sheet", "Ruby").has_value());
}

TEST_F(ResourceStoreTest, StreamingBundleLoadsItsAtlasAndClearUnloadsIt) {
    // The atlas sits in a folder of the same name, so the single name "pets" gives both the folder
    // and the file.
    Write("StreamingAssets/Android/pets/pets.atlas", R"({"texts": [{"name": "cat", "text": "meow"}]})");
    auto& kit = BriskoResourceManager::StreamingAssetKit();
    std::vector<float> progress;
    auto load = kit.LoadAtlasAsync("pets", [&](float p) { progress.push_back(p); });
    auto missing = kit.LoadAtlasAsync("dogs");
    // The capture starts after both calls, yet it still sees the error for "dogs", because that
    // load fails while the frames run.
    EngineTest::LogCapture log;
    Frames(4);
    ASSERT_TRUE(load.IsCompleted() && missing.IsCompleted());
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->GetText("cat"), "meow");
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(log.Contains("Error!!! Bundle null dogs"));
    EXPECT_TRUE(kit.HasBundleRequest("pets"));
    // Has to release both the bundle request and the registered atlas; the two checks below cover
    // one each.
    BriskoResourceManager::ClearAll();
    EXPECT_FALSE(kit.HasBundleRequest("pets"));
    EXPECT_EQ(BriskoResourceManager::GetAtlas("pets"), nullptr);
}

TEST(AtlasCloudSettingsTest, AddedNamesAreStreamingAndUnknownNamesAreLogged) {
    BriskoAtlasCloudSettings settings;
    settings.Add("pets");
    settings.Add("pets");
    // Adding the same name twice leaves one entry.
    EXPECT_EQ(settings.LstSettings.size(), 1u);
    EXPECT_EQ(settings.GetTypeOfAtlas("pets"), BriskoAtlasCloudSettings::AtlasType::StreamingAsset);
    EngineTest::LogCapture log;
    EXPECT_EQ(settings.GetTypeOfAtlas("dogs"), BriskoAtlasCloudSettings::AtlasType::None);
    EXPECT_TRUE(log.Contains("Setting dogs Is Missing!"));
}
