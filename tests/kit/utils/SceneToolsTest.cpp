/*
 * Tests two scene components: one that saves a screenshot when a key goes down, and one that gives
 * tiles a random edge shape. The screenshot tests point the engine's data directory at a temporary
 * folder, feed key input, run frames and then look at the files on disk. The tile tests build
 * small scenes and read back the shape held by each MeshRenderer. Both rely on the engine
 * fixture's SetUp and TearDown around their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kit/utils/ScreenshotMaker.h"
#include "kit/utils/TileEdge.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Utilities::ScreenshotMaker;
using Game::Utilities::TileEdge;
using Platform::GameObject;
using Platform::MeshRenderer;
using Platform::PrimitiveShape;

namespace fs = std::filesystem;

namespace {
class ScreenshotMakerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The data directory is global, so the old one is kept for TearDown to restore.
        _previous = Platform::Paths::DataDir();
        // The process id keeps test runs that go on at the same time out of each other's folder;
        // leftovers under a reused id are removed next.
        dir = fs::temp_directory_path() / ("moorvale_shot_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Platform::Paths::SetDataDir(dir);
    }
    void TearDown() override {
        Platform::Paths::SetDataDir(_previous);
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    std::vector<fs::path> Shots() const {
        std::vector<fs::path> out;
        // Iterating a folder that does not exist would throw; before the first picture a missing
        // folder simply means no shots.
        if (fs::exists(dir / "Screenshot"))
            for (auto& e : fs::directory_iterator(dir / "Screenshot")) out.push_back(e.path());
        return out;
    }
    fs::path dir;

private:
    fs::path _previous;
};
}  // namespace

TEST_F(ScreenshotMakerTest, FileNameCarriesTheLocalTimeStamp) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as "03".
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(ScreenshotMaker::FileNameFor(t), "Screen2024-03-05_07-08-09.png");
    EXPECT_EQ(ScreenshotMaker::PathFor(t), dir / "Screenshot" / "Screen2024-03-05_07-08-09.png");
}

TEST_F(ScreenshotMakerTest, PressingCSavesAPngOnlyOnTheFrameTheKeyGoesDown) {
    Platform::Application::SetBackend(std::make_unique<Platform::NullRenderer>(54, 96));
    GameObject::Create("tools")->AddComponent<ScreenshotMaker>();
    // Frames without the key must not save anything, even with a renderer in place.
    Frames(2);
    EXPECT_TRUE(Shots().empty());

    Platform::Input::FeedKey(Platform::KeyCode::C, true);
    Frames(1);
    auto shots = Shots();
    // Asserted rather than expected, because the lines below index the first element.
    ASSERT_EQ(shots.size(), 1u);
    // rfind from position 0 is a prefix test. The rest of the name depends on the current time and
    // is covered by the fixed stamp above.
    EXPECT_EQ(shots[0].filename().string().rfind("Screen", 0), 0u);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_GT(fs::file_size(shots[0]), 0u);

    // Names resolve to a second, so a second picture could overwrite the first and go unnoticed.
    // With the file deleted, any new write shows up.
    fs::remove(shots[0]);
    Frames(2);  // still held: no new picture
    EXPECT_TRUE(Shots().empty());
}

TEST_F(ScreenshotMakerTest, WithoutARendererItLogsAndWritesNothing) {
    EngineTest::LogCapture log;
    auto* maker = GameObject::Create("tools")->AddComponent<ScreenshotMaker>();
    // No backend was set here; the failure is reported as an empty path and a log line, not as an
    // exception.
    EXPECT_TRUE(maker->Capture().empty());
    EXPECT_TRUE(log.Contains("no renderer"));
    EXPECT_TRUE(Shots().empty());
}

namespace {
class TileEdgeTest : public EngineTest::EngineFixture {
protected:
    // Tiles start as a Box, a shape that no test offers as a choice, so a Box at the end means the
    // tile was left alone.
    TileEdge* MakeTile(std::vector<PrimitiveShape> shapes, bool active = true) {
        auto* go = GameObject::Create("tile");
        go->AddComponent<MeshRenderer>()->SetShape(PrimitiveShape::Box);
        auto* edge = go->AddComponent<TileEdge>();
        edge->tileEdgeMeshs = std::move(shapes);
        go->SetActive(active);
        return edge;
    }
};
}  // namespace

TEST_F(TileEdgeTest, RandomAllTileDrawsEachActiveTileFromItsOwnChoices) {
    // A fixed seed makes the draws repeatable, so the check for both shapes cannot fail by chance
    // from run to run.
    Platform::Random::InitState(7);
    std::vector<TileEdge*> tiles;
    for (int i = 0; i < 24; ++i) tiles.push_back(MakeTile({PrimitiveShape::Sphere, PrimitiveShape::Capsule}));
    TileEdge* single = MakeTile({PrimitiveShape::Sphere});
    TileEdge* empty = MakeTile({});
    TileEdge* hidden = MakeTile({PrimitiveShape::Sphere, PrimitiveShape::Capsule}, /*active=*/false);

    TileEdge::RandomAllTile();

    std::set<PrimitiveShape> seen;
    // Finding both shapes among the 24 tiles shows that each gets its own draw rather than one
    // shared by all.
    for (auto* t : tiles) seen.insert(t->GetComponent<MeshRenderer>()->shape());
    EXPECT_EQ(seen, (std::set<PrimitiveShape>{PrimitiveShape::Sphere, PrimitiveShape::Capsule}));
    // One choice is no choice; inactive tiles are not part of the scene search.
    for (auto* t : {single, empty, hidden})
        EXPECT_EQ(t->GetComponent<MeshRenderer>()->shape(), PrimitiveShape::Box);
}

TEST_F(TileEdgeTest, ReplaceMeshWithoutARendererIsHarmless) {
    auto* edge = GameObject::Create("bare")->AddComponent<TileEdge>();
    edge->tileEdgeMeshs = {PrimitiveShape::Sphere, PrimitiveShape::Capsule};
    // There are two choices, so the call gets past the single-choice case and meets the missing
    // renderer. It must neither crash nor add one.
    edge->ReplaceMesh();
    EXPECT_EQ(edge->GetComponent<MeshRenderer>(), nullptr);
}
