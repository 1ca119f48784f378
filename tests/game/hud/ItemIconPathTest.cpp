// Item pictures by item id: only plain ids are joined to their folder; anything that could reach
// outside the content root, or is not an id at all, gets the fallback icon and a log line.
#include <gtest/gtest.h>

#include <string>

#include "game/hud/ItemIconPath.h"
#include "tests/game/level/LevelFixture.h"

using Game::UI::ItemIconPath;

TEST(ItemIconPath, PlainIdsResolveEverythingElseFallsBack) {
    const std::string prefix = "Sprites/IconSkin/Icon_Skin_";
    const std::string fallback(ItemIconPath::kFallback);
    struct Case {
        std::string id;
        bool plain;
    } cases[] = {
        {"12", true},
        {"Unicorn_2", true},
        {"gold-3", true},
        {"", false},
        {"../../../etc/passwd", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"/abs", false},
        {std::string("a\0b", 3), false},
        {"x y", false},
        {std::string(65, 'a'), false},
    };
    for (const auto& c : cases) {
        LevelTest::LogCapture log;
        const std::string path = ItemIconPath::Resolve(prefix, c.id);
        EXPECT_EQ(path, c.plain ? prefix + c.id : fallback) << c.id;
        EXPECT_EQ(log.Has("[ItemIconPath]"), !c.plain) << "a refused id is logged: " << c.id;
    }
}
