/*
 * Tests three start-up decisions through static calls, with no scene or frame loop: the quality
 * tier a device gets, whether it has developer rights, and how the text of a world layout becomes
 * places. The tier tests pass their readings in directly. The developer tests work on process-wide
 * state in GameConstants and SystemInfo, so they keep the shipped device list first and put list,
 * switch and device back at the end. MOORVALE_DEVELOPER_BUILD decides which of the two developer
 * tests is compiled.
 */
#include <gtest/gtest.h>

#include "game/level/places/MoorvalePlacesManager.h"
#include "game/startup/GameConstants.h"
#include "game/startup/GameStartBehaviour.h"
#include "platform/engine/SystemInfo.h"

using Game::DeviceReadings;
using Game::GameStartBehaviour;

TEST(QualityTier, AnyOneLowReadingMakesTheDeviceLowEnd) {
    struct Case {
        DeviceReadings device;
        bool low;
    };
    // The first row holds the lowest readings that still escape the low tier, and each further row
    // drops one of them by 1. So 3072 MB of RAM, 512 MB of video memory or 4 cores already mean
    // low, while shader level 35 still passes and 34 does not.
    const Case cases[] = {
        {{3073, 513, 5, 35}, false}, {{3072, 513, 5, 35}, true}, {{3073, 512, 5, 35}, true},
        {{3073, 513, 4, 35}, true},  {{3073, 513, 5, 34}, true},
    };
    for (const auto& c : cases) {
        Game::RenderPipelineSettings asset;
        const std::string line = GameStartBehaviour::ApplyDeviceQualityTier(c.device, &asset);
        EXPECT_EQ(GameStartBehaviour::IsLowEnd(c.device), c.low) << line;
        EXPECT_EQ(asset.renderScale, c.low ? 0.85f : 1.0f) << line;
        EXPECT_EQ(asset.mainLightShadowmapResolution, c.low ? 512 : 2048) << line;
    }
    Game::RenderPipelineSettings asset;
    EXPECT_EQ(GameStartBehaviour::ApplyDeviceQualityTier({2048, 256, 4, 30}, &asset),
              "[Quality] RAM=2048MB VRAM=256MB CPU=4 Shader=30 \u2192 Low (RenderScale=0.85)");
    EXPECT_EQ(GameStartBehaviour::ApplyDeviceQualityTier({8192, 4096, 8, 50}, nullptr),
              "[Quality] RAM=8192MB VRAM=4096MB CPU=8 Shader=50 \u2192 Medium (RenderScale=)")
        << "no asset: nothing changes and the scale is empty";
}

TEST(QualityTier, TargetFrameRateTruncatesTheRefreshRatio) {
    EXPECT_EQ(GameStartBehaviour::TargetFrameRateFor({60, 1}), 60);
    // 120000 / 1001 is about 119.88, so rounding to the nearest would give 120.
    EXPECT_EQ(GameStartBehaviour::TargetFrameRateFor({120000, 1001}), 119);
}

#ifdef MOORVALE_DEVELOPER_BUILD
TEST(GameConstantsTest, DeveloperDeviceIsAListedIdOrTheSettingsFlag) {
    const auto shipped = Game::GameConstants::DeveloperDevicesID();
    Game::GameConstants::SetDeveloperDevices({"ABCDEF01-2345-6789-ABCD-EF0123456789"});
    Platform::SystemInfo::SetDeviceUniqueIdentifier("abcdef01-2345-6789-abcd-ef0123456789");
    Platform::SystemInfo::SetDeviceModel("iPad8,1");
    EXPECT_FALSE(Game::GameConstants::IsDeveloperDevice()) << "the comparison is case-sensitive";
    // The id still differs in case, so the switch alone grants the rights here.
    Game::GameConstants::isOpenCheat = true;
    EXPECT_TRUE(Game::GameConstants::IsDeveloperDevice());
    EXPECT_TRUE(Game::GameConstants::IsDeveloperIPad());
    Game::GameConstants::isOpenCheat = false;
    // With the switch off again, only the exact id can grant them.
    Platform::SystemInfo::SetDeviceUniqueIdentifier("ABCDEF01-2345-6789-ABCD-EF0123456789");
    EXPECT_TRUE(Game::GameConstants::IsDeveloperDevice());
    // The device is still a listed one, so the model alone turns the iPad answer to false.
    Platform::SystemInfo::SetDeviceModel("Pixel 7");
    EXPECT_FALSE(Game::GameConstants::IsDeveloperIPad());
    Platform::SystemInfo::Reset();
    Game::GameConstants::SetDeveloperDevices(shipped);
}
#else
TEST(GameConstantsTest, AReleaseBuildHasNoDeveloperRightsWhateverTheDeviceOrSwitch) {
    const auto shipped = Game::GameConstants::DeveloperDevicesID();
    Game::GameConstants::SetDeveloperDevices({"ABCDEF01-2345-6789-ABCD-EF0123456789"});
    Platform::SystemInfo::SetDeviceUniqueIdentifier("ABCDEF01-2345-6789-ABCD-EF0123456789");
    EXPECT_FALSE(Game::GameConstants::IsDeveloperDevice()) << "a listed device";
    Game::GameConstants::isOpenCheat = true;
    EXPECT_FALSE(Game::GameConstants::IsDeveloperDevice()) << "the settings switch";
    Game::GameConstants::isOpenCheat = false;
    Platform::SystemInfo::Reset();
    Game::GameConstants::SetDeveloperDevices(shipped);
}
#endif

TEST(WorldLayout, ReadsKeysWithoutRegardToCaseAndRejectsBrokenEntries) {
    std::string error;
    auto places = Game::Level::MoorvalePlacesManager::ParseLayout(
        R"([{"name": "Room", "ID": 3, "position": {"x": 1, "Z": 2}, "Scale": {"X": 2, "Y": 2, "Z": 2}, "Extra": 1}])",
        error);
    ASSERT_TRUE(places) << error;
    ASSERT_EQ(places->size(), 1u);
    EXPECT_EQ((*places)[0].Name, "Room");
    EXPECT_EQ((*places)[0].Id, 3);
    EXPECT_EQ((*places)[0].Position.X, 1.0f);
    EXPECT_EQ((*places)[0].Position.Y, 0.0f) << "a missing component reads as 0";
    EXPECT_EQ((*places)[0].Position.Z, 2.0f);
    for (const char* broken :
         {"", "{}", "[1]", R"([{"Id": 1}])", R"([{"Name": "Room", "Id": "one"}])",
          R"([{"Name": "Room", "Id": 1, "Position": {"X": "far"}}])", "[{\"Name\": \"Ro"}) {
        // Cleared on each pass, so every broken text must produce a message of its own.
        error.clear();
        EXPECT_FALSE(Game::Level::MoorvalePlacesManager::ParseLayout(broken, error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}
