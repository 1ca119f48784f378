// The hotels list's slots: the current world shows only its you-are-here mark, a world not open
// yet shows "coming soon" in colour and only alerts when tapped, a world that cannot be reached
// yet gets a greyscale copy of its picture (made off the main thread) and asks for the level
// before it when tapped.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/hud/HotelsHudView.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/render/Image.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Sprite.h"
#include "tests/game/SeamFakes.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

namespace {

using Game::UI::HotelSlotView;

// Fills hotel slots from a small JSON template and one two-pixel picture, then checks their look
// and what a tap does. SetUp points the content folder, the sprite cache and the saved values at
// test data, builds the game manager over them and hands it to the level seam. Fill makes a slot,
// starts its asynchronous set-up and runs frames until the picture has settled; the test then
// reads the slot's parts and taps it. The folder, cache, saved values and seams are shared by the
// whole process, so TearDown has to put them back.
class HotelsListTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Application::SetHeadlessFrameStep(0.01);
        // The old folder is kept before the next line replaces it, because TearDown restores it
        // from here.
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(dir.path());
        // A sprite cached under the same path by an earlier test would otherwise be served in
        // place of the picture saved below.
        Platform::SpriteLoader::ClearCache();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        // Two pixels of four bytes each: the first four bytes are opaque green, and byte 4 + 3 = 7
        // is the second pixel's alpha.
        Platform::Image green(2, 1, {0, 255, 0, 255});
        green.Data()[4 + 3] = 0;  // the second pixel fully transparent
        ASSERT_TRUE(Platform::Png::Save(green, dir.path() / "Sprites/World.png"));
        // All four worlds share one picture, so a difference in the sprite's name comes from the
        // slot's state and not from the file. The fourth value is the level count that a locked
        // next world asks about; the last is false only for world 4, the one not open yet.
        config.Hotels = {{1, "Sprites/World", "txtWorld1", 10, true},
                         {2, "Sprites/World", "txtWorld2", 12, true},
                         {3, "Sprites/World", "txtWorld3", 14, true},
                         {4, "Sprites/World", "txtWorld4", 16, false}};
        gm = std::make_unique<Game::GameManager>(config);
        // The lambda looks gm up at each call instead of keeping a pointer, so it follows whatever
        // the fixture holds at that moment.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        TestDoubles::RecordAlerts(alerts);
        // Each "ref" is matched by an "id" further down: 11 to 13 name components on the children,
        // while 4 to 6 name the child objects themselves. A changed id must be changed at both
        // ends or the slot's field loses its target.
        nlohmann::json doc = {{"root",
                               {{"name", "Slot"},
                                {"transform", "RectTransform"},
                                {"components",
                                 {{{"type", "HotelSlotView"},
                                   {"fields",
                                    {{"_icon", {{"ref", 11}}},
                                     {"_label", {{"ref", 12}}},
                                     {"_level", {{"ref", 13}}},
                                     {"_youAreHere", {{"ref", 4}}},
                                     {"_prestigeHolder", {{"ref", 5}}},
                                     {"_star", {{"ref", 6}}}}}}}},
                                {"children",
                                 {{{"name", "Icon"},
                                   {"transform", "RectTransform"},
                                   {"components", {{{"type", "Image"}, {"id", 11}}}}},
                                  {{"name", "Name"},
                                   {"transform", "RectTransform"},
                                   {"components", {{{"type", "Text"}, {"id", 12}}}}},
                                  {{"name", "Level"},
                                   {"transform", "RectTransform"},
                                   {"components", {{{"type", "Text"}, {"id", 13}}}}},
                                  {{"name", "Here"}, {"id", 4}, {"transform", "RectTransform"}},
                                  {{"name", "Prestige"}, {"id", 5}, {"transform", "RectTransform"}},
                                  {{"name", "Star"}, {"id", 6}, {"transform", "RectTransform"}}}}}}};
        templ = Platform::Template::FromJson(doc, "slot");
    }
    // The seams go first, since the level seam still reads gm, and gm goes while its in-memory
    // store is in place. The cache is cleared again so that no picture from the temporary folder
    // reaches the next test.
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        gm.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::SpriteLoader::ClearCache();
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }
    // Index counts from 0, so world 3 is index 2, and it must be below 4 as nothing checks it.
    // With unlocked true the wait ends at the first sprite. With unlocked false it ends only at a
    // "_grey" sprite or after 400 rounds of 5 ms, about two seconds, which also gives an unwanted
    // grey copy time to turn up.
    HotelSlotView* Fill(int index, bool unlocked) {
        auto* slot = Platform::Object::Instantiate(*templ)->GetComponent<HotelSlotView>();
        // Nothing waits for the set-up to finish, so the loop below has to watch the slot itself.
        // The config and mediator passed by address are fixture members and outlive those frames.
        Platform::Async::Forget(slot->Initialize(&config, config.Hotels[index], &mediator, unlocked));
        // The grey copy is made on a worker thread: give it wall-clock time as well as frames, so a
        // busy machine does not fail the test (a world that gets no grey copy waits out the loop).
        for (int i = 0; i < 400 && (!slot->Icon()->sprite() || unlocked == false); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (slot->Icon()->sprite() && slot->Icon()->sprite()->name().find("_grey") != std::string::npos)
                break;
        }
        return slot;
    }

    StorageTestDir dir;
    std::filesystem::path _content;
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Game::UI::HotelsHudMediator mediator;
    std::shared_ptr<const Platform::Template> templ;
    std::vector<std::string> alerts;
};

TEST_F(HotelsListTest, SlotsShowWhereThePlayerIsWhatIsOpenAndWhatIsLocked) {
    auto* here = Fill(0, true);
    EXPECT_TRUE(here->YouAreHere()->activeSelf());
    EXPECT_FALSE(here->Star()->activeSelf());
    EXPECT_FALSE(here->PrestigeHolder()->activeSelf());
    EXPECT_EQ(here->Icon()->sprite()->name(), "World") << "reachable: in colour";

    // World 4 is filled as not unlocked, just like world 3 below; only the false flag in its
    // config row makes it "coming soon" instead of locked.
    auto* soon = Fill(3, false);
    EXPECT_FALSE(soon->YouAreHere()->activeSelf());
    EXPECT_FALSE(soon->Star()->activeSelf());
    EXPECT_EQ(soon->Label()->text(), "txtComingSoon");
    EXPECT_EQ(soon->LevelText()->text(), "");
    EXPECT_EQ(soon->Icon()->sprite()->name(), "World") << "a world not open keeps its colours";
    soon->OnSlotButtonClick();
    // Must stop the test on failure, because the next line reads the first alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "txtComingSoon");

    // Locked: greyed off the main thread; green weighs 0.587, and a clear pixel stays clear.
    auto* locked = Fill(2, false);
    EXPECT_TRUE(locked->Star()->activeSelf());
    EXPECT_TRUE(locked->PrestigeHolder()->activeSelf());
    auto picture = locked->Icon()->sprite();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->name().find("_grey"), std::string::npos);
    const uint8_t* px = picture->texture()->Data();
    // 0.587 * 255 = 149.7, which rounds to 150, and grey means the same value in red, green and
    // blue.
    EXPECT_EQ(px[0], 150);
    EXPECT_EQ(px[1], 150);
    EXPECT_EQ(px[2], 150);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[7], 0);

    // Tapping world 3 before world 2's elevator asks for world 2's level count plus one.
    int asked = 0;
    struct Need {
        int* asked;
        void On(Platform::Vector3, int level) { *asked = level; }
    } need{&asked};
    // The listener lives on this function's stack while gm lasts until TearDown, so it is taken
    // off again at the end.
    gm->ON_NOTIFICATION_NEED_LVL() += {&need, &Need::On};
    locked->OnSlotButtonClick();
    // World 2's config row holds 12, and 12 + 1 = 13; world 3's own 14 plays no part.
    EXPECT_EQ(asked, 13);
    gm->ON_NOTIFICATION_NEED_LVL() -= {&need, &Need::On};
}

}  // namespace
