/*
 * Draws one small two-colour SVG in several ways and checks the pixels that come out. The first
 * tests call the rasteriser directly, by density or by a box in pixels, and feed it sources it
 * must refuse. The last goes through SpriteLoader, which finds its files under the content folder
 * and shares that folder, its density and its cache with the whole process, so the test sets them
 * up first and puts them back last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Paths.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/SvgRasteriser.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;

namespace {

// Left half opaque red, right half half-see-through blue, on an 8 x 4 view box.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">)"
    R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000"/>)"
    R"(<rect x="4" y="0" width="4" height="4" fill="#0000ff" fill-opacity="0.5"/></svg>)";

void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader reads it.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(SvgRasteriser, DrawsAtItsOwnSizeTimesTheDensityInStraightAlpha) {
    const auto twice = SvgRasteriser::Rasterise(kHalves, 2.0f, "halves");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->Width(), 16);
    EXPECT_EQ(twice->Height(), 8);
    EXPECT_EQ(twice->At(3, 4), (Color32{255, 0, 0, 255}));
    // Cairo keeps premultiplied colour; the image keeps the colour as drawn, with its alpha.
    const Color32 blue = twice->At(12, 4);
    EXPECT_EQ(blue.b, 255);
    // Half of 255 is 127.5, so either rounding passes.
    EXPECT_NEAR(blue.a, 128, 1);
    EXPECT_EQ(blue.r, 0);

    // Fitted to a box of another shape: the aspect is kept and the picture centred.
    const auto fitted = SvgRasteriser::Rasterise(kHalves, 8, 8, "halves");
    ASSERT_TRUE(fitted);
    // The 8 x 4 picture in an 8 x 8 box fills rows 2 to 5, so row 0 is clear and row 4 is red.
    EXPECT_EQ(fitted->At(1, 0).a, 0);
    EXPECT_EQ(fitted->At(1, 4), (Color32{255, 0, 0, 255}));
}

TEST(SvgRasteriser, BrokenOrSizelessSourcesAreLoggedAndGiveNothing) {
    for (const char* bad :
         {"", "<svg", "not xml at all", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"}) {
        EngineTest::LogCapture log;
        EXPECT_FALSE(SvgRasteriser::Rasterise(bad, 1.0f, "bad")) << bad;
        EXPECT_FALSE(log.errors.empty()) << bad;
    }
    EXPECT_FALSE(SvgRasteriser::Rasterise(kHalves, 0.0f, "halves"));
    EXPECT_FALSE(SvgRasteriser::Rasterise(kHalves, 100000, 4, "halves"));
}

TEST(SpriteLoader, DrawsTheVectorSourceWhenThereIsNoPaintedPictureAtTheScreensDensity) {
    StorageTestDir dir;
    const auto previous = Paths::ContentDir();
    Paths::SetContentDir(dir.path());
    // Drops sprites cached by earlier tests.
    SpriteLoader::ClearCache();
    Write(dir.path() / "Icons" / "Halves.svg", kHalves);
    Write(dir.path() / "Icons" / "Both.svg", kHalves);
    // Three pixels wide against the SVG's eight, so the width alone tells which source was loaded.
    ASSERT_TRUE(Png::Save(Image(3, 3, {1, 2, 3, 255}), dir.path() / "Icons" / "Both.png"));

    const auto halves = SpriteLoader::Load("Icons/Halves");
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->Width(), 8);
    EXPECT_EQ(SpriteLoader::Load("Icons/Halves.svg")->Width(), 8);  // named with its extension too
    EXPECT_EQ(SpriteLoader::Load("Icons/Both")->Width(), 3) << "a painted picture wins";

    SpriteLoader::SetDensity(3.0f);
    EXPECT_EQ(SpriteLoader::Load("Icons/Halves")->Width(), 24) << "drawn again at the new density";
    SpriteLoader::SetDensity(1.0f);
    Paths::SetContentDir(previous);
    SpriteLoader::ClearCache();
}
