/*
 * Exercises saving and loading text files, clearing and searching folders, wildcard matching, and
 * atlases read from a remote address or from the content folder. Tests that touch the disk write
 * their input below the fixture's temporary root and then call the kit on it. Loads hand back a
 * pending result, so a test steps the engine with Frames and checks completion before it reads
 * that result. Remote loads depend on a successful SetupCloud run, which the Setup helper drives
 * as a coroutine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/resources/BriskoResourceManager.h"
#include "kit/resources/FileIOUtils.h"
#include "kit/resources/FileSaving.h"
#include "kit/resources/LoadCloudKit.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Paths.h"
#include "tests/kit/resources/ContentDirFixture.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace fs = std::filesystem;
using namespace Brisko::ResourceManager;
using Brisko::Utils::FileIOUtils;
using Brisko::Utils::FileSaving;

namespace {

// Adds nothing of its own: StartCoroutine needs a component to be called on, and this is the one
// Setup attaches.
struct CloudRunner : Platform::MonoBehaviour {};

class LoaderKit : public ResourcesTest::ContentDirFixture {
protected:
    LoaderKit() : ContentDirFixture("moorvale-kit-") {}
    // Creates the parent folders first because an ofstream does not. Binary mode keeps encoding
    // marks and zero bytes as given, and the unnamed stream closes at the end of its statement, so
    // the file is complete when the next call reads it.
    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs SetupCloud to its end and returns whether it worked.
    bool Setup(const std::string& server) {
        auto* runner = Platform::GameObject::Create("cloud")->AddComponent<CloudRunner>();
        bool done = false, ok = false;
        runner->StartCoroutine(LoadCloudKit::SetupCloud(server, [&](bool r) {
            done = true;
            ok = r;
        }));
        // Stops after ten frames, so a setup that never calls back fails the check on done instead
        // of hanging the run; ok is then still false.
        for (int i = 0; i < 10 && !done; ++i) Frames(1);
        EXPECT_TRUE(done);
        return ok;
    }
};

}  // namespace

TEST_F(LoaderKit, FileSavingWritesUtf16WithItsMarkAndReadsEveryMarkedEncoding) {
    const std::string text =
        "Hồ tắm \xF0\x9F\x90\x9F ok";  // Vietnamese letters and an emoji (a surrogate pair)
    const fs::path file = root / "save" / "note.txt";
    ASSERT_TRUE(FileSaving::Save(file, text));
    const std::string bytes = Bytes(file);
    // Must be an ASSERT: substr throws when its start lies past the end, so a shorter file has to
    // end the test here.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // H is 0x48, stored low byte first as 48 00. The length is given because a plain literal would
    // be cut at the zero byte.
    EXPECT_EQ(bytes.substr(2, 2), std::string("H\0", 2)) << "little-endian units";
    EXPECT_EQ(FileSaving::Load(file), text);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The same two letters in three encodings: é is U+00E9, which is C3 A9 in UTF-8 and 00 E9 in
    // big-endian UTF-16. The last case has 6 bytes, a mark of two and two units of two, and needs
    // its length because it contains zeros.
    for (const Case& c : {Case{"utf8-bom", "\xEF\xBB\xBFh\xC3\xA9"}, Case{"plain-utf8", "h\xC3\xA9"},
                          Case{"utf16-be", std::string("\xFE\xFF\0h\0\xE9", 6)}}) {
        Write(root / c.name, c.bytes);
        EXPECT_EQ(FileSaving::Load(root / c.name), "h\xC3\xA9") << c.name;
    }
    EXPECT_FALSE(FileSaving::Load(root / "missing.txt").has_value());
}

TEST_F(LoaderKit, DirectoryHelpersClearAndSearchWithoutFollowingLinks) {
    const fs::path dir = root / "cache";
    Write(dir / "top.txt", "1");
    Write(dir / "sub" / "deep" / "Atlas.bundle", "2");
    Write(root / "outside" / "keep.txt", "3");
    // Puts a way out of the folder inside it, so a recursive clear that followed links would
    // delete keep.txt.
    fs::create_directory_symlink(root / "outside", dir / "link");

    EXPECT_EQ(FileIOUtils::FindFileInDirectory(dir, "*.bundle", "Atlas.bundle"),
              dir / "sub" / "deep" / "Atlas.bundle");
    EXPECT_FALSE(FileIOUtils::FindFileInDirectory(dir, "*.bundle", "atlas.bundle"))
        << "names are case-sensitive";
    EXPECT_FALSE(FileIOUtils::FindFileInDirectory(dir, "*.txt", "Atlas.bundle"))
        << "the pattern must match too";
    EXPECT_FALSE(FileIOUtils::FindFileInDirectory(root / "none", "*", "x"));

    FileIOUtils::ClearFileInTopDirectory(dir);
    EXPECT_FALSE(fs::exists(dir / "top.txt"));
    EXPECT_TRUE(fs::exists(dir / "sub" / "deep" / "Atlas.bundle")) << "subfolders stay";
    FileIOUtils::ClearDirectory(dir);
    EXPECT_TRUE(fs::is_directory(dir)) << "the folder itself stays";
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt")) << "a link is removed, not followed";
    FileIOUtils::ClearDirectory(root / "none");  // nothing to do
}

TEST_F(LoaderKit, WildcardMatching) {
    struct Case {
        const char *name, *pattern;
        bool match;
    };
    // A pattern has to cover the whole name, which is why "*.bundle" rejects "x.bundle.tmp". A
    // question mark stands for exactly one character, so "a?" takes "ab" but not "a".
    for (Case c :
         {Case{"a.bundle", "*.bundle", true}, Case{"a.bundle", "*", true}, Case{"ab", "a?", true},
          Case{"a", "a?", false}, Case{"x.bundle.tmp", "*.bundle", false}, Case{"aXbXc", "a*b*c", true}})
        EXPECT_EQ(FileIOUtils::MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(LoaderKit, RemoteAtlasesNeedAnAddressAndFailWithALoggedErrorWithoutOne) {
    {
        EngineTest::LogCapture log;
        // Without a setup the load still completes, with a null atlas, so callers have to check
        // the result as well as completion.
        auto load = BriskoResourceManager::CloudKit().LoadAtlasAsync("shop");
        Frames(2);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.Result(), nullptr);
        EXPECT_TRUE(log.Contains("SetupCloud has not run"));
    }
    for (const std::string server : {"", "https://cdn.example.invalid/bundles"}) {
        EngineTest::LogCapture log;
        EXPECT_FALSE(Setup(server)) << server;
        EXPECT_FALSE(log.errors.empty()) << server;
    }
    EXPECT_FALSE(LoadCloudKit::IsCloudBundle("shop.bundle"));
}

TEST_F(LoaderKit, RemoteAtlasesLoadFromAMirrorAndConcurrentLoadsShareOne) {
    Write(content / "Remote" / "manifest.json", R"({"bundles": ["shop.bundle"]})");
    // The bundle is a folder whose atlas file bears the name passed to LoadAtlasAsync: "shop"
    // leads to shop.bundle/shop.atlas.
    Write(content / "Remote" / "shop.bundle" / "shop.atlas", R"({"texts": [{"name": "t", "text": "x"}]})");
    ASSERT_TRUE(Setup("content:Remote"));
    EXPECT_TRUE(LoadCloudKit::IsCloudBundle("shop.bundle"));
    auto& kit = BriskoResourceManager::CloudKit();
    auto a = kit.LoadAtlasAsync("shop");
    // Requested before any frame runs, while the first load is still pending; both must end with
    // the same atlas pointer.
    auto b = kit.LoadAtlasAsync("shop");
    EXPECT_TRUE(kit.IsDownloading("shop"));
    // The manifest does not list a bundle for this name, so the load ends in null.
    auto missing = kit.LoadAtlasAsync("pets");
    Frames(5);
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted() && missing.IsCompleted());
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.Result()->GetText("t"), "x");
    EXPECT_EQ(BriskoResourceManager::GetAtlas("shop"), a.Result());
    EXPECT_FALSE(kit.IsDownloading("shop"));
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_EQ(BriskoResourceManager::Registry().count("pets"), 0u)
        << "a failed remote load is tried again later";
}

TEST_F(LoaderKit, TypedPrefabLookupNeedsTheComponentOnTheTemplateRoot) {
    Write(content / "Prefab" / "Manager.json",
          R"({"root": {"name": "Manager", "components": [{"type": "BriskoSceneManager"}]}})");
    Write(content / "Prefab" / "Plain.json", R"({"root": {"name": "Plain"}})");
    // The atlas lists prefabs by path, but they are looked up by the last part: "Prefab/Manager"
    // becomes "Manager".
    Write(content / "Atlas" / "Ui.atlas", R"({"prefabs": ["Prefab/Manager", "Prefab/Plain"]})");
    auto atlas = BriskoResourceManager::ResourceKit().LoadAtlas("Atlas/Ui", "ui");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetPrefab<Brisko::BriskoSceneManager>("Manager"), nullptr);
    // Null here means the component is absent, not the prefab: the untyped lookup below finds the
    // same entry.
    EXPECT_EQ(atlas->GetPrefab<Brisko::BriskoSceneManager>("Plain"), nullptr);
    EXPECT_EQ(atlas->GetPrefab<Brisko::BriskoSceneManager>("Nope"), nullptr);
    EXPECT_NE(atlas->GetPrefab("Plain"), nullptr);
}
