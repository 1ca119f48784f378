/*
 * These tests follow pictures from raw memory to disk and back: pixel order conversion, blending,
 * PNG coding, screenshots, generated icons and sprites loaded by resource path. Expected failures
 * are checked by their return value and, in most cases, by the number of log messages they cause.
 * Tests that write files do so in a temporary folder of their own, and the sprite test also points
 * the content folder there and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/IconGenerator.h"
#include "platform/render/Image.h"
#include "platform/render/Png.h"
#include "platform/render/ScreenshotWriter.h"
#include "platform/render/SpriteLoader.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A folder that lives as long as the object. Its name is taken from the running test, so it can
// only be made inside a test body. What an earlier run left under the same name is removed first,
// so a test that counts files starts from an empty folder.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("moorvale_img_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Counts messages of level Warning and above from its construction to the end of its scope;
// earlier ones are not seen. The sink holds a pointer to this object, so it must stay where it was
// made, and the destructor takes the sink away before that pointer dangles.
struct ErrorCount {
    int errors = 0;
    int id;
    ErrorCount() {
        id = Debug::AddSink([this](LogLevel l, std::string_view) { errors += l >= LogLevel::Warning; });
    }
    ~ErrorCount() { Debug::RemoveSink(id); }
};

// A picture with distinct corners and partial alpha, so flips, channel swaps and lost alpha show.
Image Fixture() {
    Image img(5, 3, {10, 20, 30, 255});
    img.Set(0, 0, {255, 0, 0, 255});
    img.Set(4, 0, {0, 255, 0, 128});
    img.Set(0, 2, {0, 0, 255, 0});
    img.Set(4, 2, {1, 2, 3, 4});
    return img;
}

}  // namespace

TEST(Image, ForeignPixelOrdersAndBottomUpRowsConvertToRgba) {
    // Two pixels, two rows; memory rows padded to a pitch of 12 bytes.
    const uint8_t bgra[] = {3,  2,  1,  4,  7,  6,  5,  8,  0, 0, 0, 0,  //
                            13, 12, 11, 14, 17, 16, 15, 18, 0, 0, 0, 0};
    // Two pixels fill 8 of the 12 bytes in a row, so the second row starts at byte 12. Reading it
    // at byte 8 would give the zero padding instead of 15, 16, 17, 18 at (1, 1).
    const Image a = Image::FromPixels(bgra, 2, 2, 12, PixelOrder::BGRA);
    EXPECT_EQ(a.At(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(a.At(1, 1), (Color32{15, 16, 17, 18}));
    // Flipped, the second row in memory becomes row 0, so (0, 0) now comes from the bytes 13, 12,
    // 11, 14.
    const Image flipped = Image::FromPixels(bgra, 2, 2, 12, PixelOrder::BGRA, true);
    EXPECT_EQ(flipped.At(0, 0), (Color32{11, 12, 13, 14}));
    const uint8_t argb[] = {4, 1, 2, 3};
    EXPECT_EQ(Image::FromPixels(argb, 1, 1, 4, PixelOrder::ARGB).At(0, 0), (Color32{1, 2, 3, 4}));
    // Each of the three refusals below logs exactly once. The first asks for 4 pixels, 16 bytes,
    // from rows of 12.
    ErrorCount log;
    EXPECT_TRUE(Image::FromPixels(bgra, 4, 2, 12, PixelOrder::BGRA).Empty());  // pitch too small
    EXPECT_TRUE(Image(-1, 10).Empty());
    EXPECT_TRUE(Image(Image::kMaxSide + 1, 1).Empty());
    EXPECT_EQ(log.errors, 3);
}

TEST(Image, BlendingAndClippedDrawing) {
    Image dst(4, 4, {0, 0, 255, 255});
    // Half of 255 is 127.5, so either rounding is accepted. The alpha stays 255 because the target
    // was opaque.
    dst.Blend(0, 0, {255, 0, 0, 255}, 0.5f);
    const Color32 half = dst.At(0, 0);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.b, 127, 1);
    EXPECT_EQ(half.a, 255);

    Image clear(2, 2);
    clear.Blend(0, 0, {200, 100, 50, 128});
    EXPECT_EQ(clear.At(0, 0), (Color32{200, 100, 50, 128}));  // over transparent: the source itself

    Image src(3, 3, {255, 255, 255, 255});
    dst.Draw(src, -2, 3);  // only the top-right pixel of src lands, at (0, 3)
    EXPECT_EQ(dst.At(0, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(dst.At(1, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(dst.At(0, 2), (Color32{0, 0, 255, 255}));
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    // The fixture has a blue pixel with alpha 0, so the comparison also fails if the colour under
    // full transparency is dropped or multiplied by alpha.
    for (const Image& img : {Fixture(), IconGenerator::Generate("Gem", 64)}) {
        const auto bytes = Png::Encode(img);
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(bytes[1], 'P');
        const auto back = Png::Decode(bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, img);
    }
}

TEST(Png, UnreadableInputIsNoneAndLogged) {
    ErrorCount log;
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(Png::Decode(junk).has_value());
    auto truncated = Png::Encode(Fixture());
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(Png::Decode(truncated).has_value());
    EXPECT_FALSE(Png::Load("/nonexistent/picture.png").has_value());
    EXPECT_TRUE(Png::Encode(Image()).empty());
    // Four calls fail above, and each must log; a lower bound leaves room for one that logs more
    // than once.
    EXPECT_GE(log.errors, 4);
}

TEST(Png, SaveCreatesFoldersReplacesAtomicallyAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir.path / "shots" / "deep" / "a.png";
    ASSERT_TRUE(Png::Save(Fixture(), file));
    // The second picture is 16 wide and the first 5, so the width read back shows which of them is
    // in the file.
    ASSERT_TRUE(Png::Save(IconGenerator::Generate("x", 16), file));
    EXPECT_EQ(Png::Load(file)->Width(), 16);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);

    // A folder that cannot be made: failure reported, the earlier file untouched.
    ErrorCount log;
    // A plain file now holds the name that the next save needs for its folder, so creating that
    // folder has to fail.
    std::ofstream(dir.path / "blocker") << "file";
    EXPECT_FALSE(Png::Save(Fixture(), dir.path / "blocker" / "b.png"));
    EXPECT_GE(log.errors, 1);
    EXPECT_EQ(Png::Load(file)->Width(), 16);
}

TEST(ScreenshotWriter, WritesABottomUpWindowSurfaceTheRightWayUp) {
    TempDir dir;
    // 1x2 BGRA, bottom row first in memory: red at the bottom, green on top.
    const uint8_t pixels[] = {0, 0, 255, 255, 0, 255, 0, 255};
    ASSERT_TRUE(
        ScreenshotWriter::Write(pixels, 1, 2, 4, PixelOrder::BGRA, true, dir.path / "s" / "shot.png"));
    const auto img = Png::Load(dir.path / "s" / "shot.png");
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->At(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img->At(0, 1), (Color32{255, 0, 0, 255}));
    ErrorCount log;
    EXPECT_FALSE(ScreenshotWriter::Write(Fixture(), fs::path()));
}

TEST(IconGenerator, IconIsADiscWithItsLetterAndStableForAName) {
    const Image a = IconGenerator::Generate("Gem", 96);
    EXPECT_EQ(a, IconGenerator::Generate("Gem", 96));
    EXPECT_EQ(a.Width(), 96);
    EXPECT_EQ(a.At(0, 0).a, 0);     // corner outside the disc
    EXPECT_EQ(a.At(48, 2).a, 255);  // inside near the top
    const Color32 fill = IconGenerator::ColorFor("Gem");
    // The letter covers part of the middle: some pixels there differ from the disc colour.
    int ink = 0;
    // The square holds 36 x 36 = 1296 pixels, and more than 100 of them must be ink, so a few
    // stray pixels do not pass for a letter.
    for (int y = 30; y < 66; ++y)
        for (int x = 30; x < 66; ++x) ink += a.At(x, y) != fill;
    EXPECT_GT(ink, 100);
    EXPECT_EQ(a.At(12, 48), fill);  // left of the letter: plain disc

    EXPECT_NE(IconGenerator::ColorFor("Gem"), IconGenerator::ColorFor("Gold"));
    EXPECT_NE(IconGenerator::Generate("Gem", 96), IconGenerator::Generate("Hem", 96));

    // The first ASCII letter or digit is used, in upper case. Underscores and the bytes of
    // accented letters are skipped, so the last name gives T, and a name with nothing else gives
    // an empty string.
    const std::pair<const char*, const char*> letters[] = {
        {"gem", "G"}, {"_coin", "C"}, {"3stars", "3"}, {"", ""}, {"__", ""}, {"\xC3\xA9t\xC3\xA9", "T"}};
    for (const auto& [name, letter] : letters) EXPECT_EQ(IconGenerator::LetterFor(name), letter) << name;
    EXPECT_GT(IconGenerator::Generate("__", 32).CountVisible(), 0u);  // a disc even without a letter
}

TEST(SpriteLoader, LoadsByResourcePathOrGivesTheGeneratedIcon) {
    TempDir dir;
    const auto oldContent = Paths::ContentDir();
    Paths::SetContentDir(dir.path);
    // Sprites cached by earlier tests came from another content folder, so the cache is emptied
    // after the switch here and again after the switch back.
    SpriteLoader::ClearCache();
    ASSERT_TRUE(Png::Save(Fixture(), dir.path / "Icons" / "Gem.png"));

    const auto gem = SpriteLoader::Load("Icons/Gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(*gem, Fixture());
    EXPECT_EQ(SpriteLoader::Load("Icons/Gem.png"), SpriteLoader::Load("Icons/Gem.png"));  // cached

    {
        ErrorCount log;
        EXPECT_FALSE(SpriteLoader::Load("Icons/Ruby"));
        EXPECT_FALSE(SpriteLoader::Load("Icons/Ruby"));
        EXPECT_EQ(log.errors, 1);  // missing is logged once
        // The icon is made from the last part of the path, Ruby, and not from the whole of it.
        const auto icon = SpriteLoader::LoadOrIcon("Icons/Ruby", 32);
        ASSERT_TRUE(icon);
        EXPECT_EQ(*icon, IconGenerator::Generate("Ruby", 32));
    }
    // The paths climb out directly, start at the root, or climb out after entering a folder. The
    // counter is new for each one, so each must log once by itself.
    for (const char* bad : {"../outside", "/etc/hostname", "Icons/../../x"}) {
        ErrorCount log;
        EXPECT_FALSE(SpriteLoader::Load(bad)) << bad;
        EXPECT_EQ(log.errors, 1) << bad;
    }
    Paths::SetContentDir(oldContent);
    SpriteLoader::ClearCache();
}
