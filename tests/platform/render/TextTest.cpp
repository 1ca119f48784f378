/*
 * Covers text from font to finished image. FontCache hands out fonts by face and size, Font
 * measures and draws single runs, RichText turns markup into styled runs, and TextLayout breaks
 * text or runs into lines of positioned pieces that it can render. Expected sizes are mostly taken
 * from the same measuring calls rather than written as pixel counts, so the tests do not depend on
 * one font's exact metrics. The font cache and the log sinks outlive a test, so the test that
 * breaks the font files restores them before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/FontCache.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace Platform;

namespace {

TextStyle Style(int size, bool bold = false, bool italic = false) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.italic = italic;
    return s;
}

// Flattens a layout into one string to compare: a bar between lines, sprite names in brackets. The
// bar is added only once there is output, so an empty line in the middle shows as two bars, while
// an empty first line leaves no mark.
std::string Joined(const TextLayoutResult& r) {
    std::string out;
    for (const auto& line : r.lines) {
        if (!out.empty()) out += '|';
        for (const auto& p : line.pieces) out += !p.sprite.empty() ? "[" + p.sprite + "]" : p.text;
    }
    return out;
}

}  // namespace

TEST(FontCache, SharesOneFontPerFaceAndSize) {
    const auto a = FontCache::Get(FontFace::Regular, 20);
    ASSERT_TRUE(a);
    // The overload taking bold and italic flags must lead to the same cached font as the face
    // name.
    EXPECT_EQ(a, FontCache::Get(false, false, 20));
    EXPECT_NE(a, FontCache::Get(FontFace::Regular, 21));
    EXPECT_NE(a, FontCache::Get(FontFace::Bold, 20));
    // Sizes out of range are clamped, not refused, so even -3 yields a usable font.
    EXPECT_EQ(FontCache::Get(FontFace::Regular, 100000)->PixelSize(), FontCache::kMaxSize);
    EXPECT_EQ(FontCache::Get(FontFace::Regular, -3)->PixelSize(), FontCache::kMinSize);
}

TEST(FontCache, AFaceWithoutItsFileFallsBackAndNoFontAtAllIsLoggedOnce) {
    int errors = 0;
    // The sink holds a reference to the local counter, so it has to be removed before this test
    // returns.
    const int sink = Debug::AddSink([&](LogLevel l, std::string_view) { errors += l >= LogLevel::Error; });
    FontCache::SetFaceFile(FontFace::Italic, "/nonexistent/italic.ttf");
    const auto italic = FontCache::Get(FontFace::Italic, 20);
    ASSERT_TRUE(italic);  // the regular face, slanted
    EXPECT_GT(italic->MeasureWidth("slanted"), 0);

    FontCache::SetFaceFile(FontFace::Regular, "/nonexistent/regular.ttf");
    // Starts the count afresh, so anything logged while the italic face fell back is left out of
    // the check below.
    errors = 0;
    EXPECT_FALSE(FontCache::Get(FontFace::Regular, 20));
    EXPECT_FALSE(FontCache::Get(FontFace::Regular, 22));
    EXPECT_EQ(TextLayout::Measure("text", Style(20)).width, 0);  // measuring without a font is no crash
    EXPECT_EQ(errors, 1);  // one "no font" line, not one per size or per measurement
    Debug::RemoveSink(sink);
    // Clear must also forget the replaced face files and the failed lookups, or the regular font
    // would stay missing for the tests that follow.
    FontCache::Clear();
    EXPECT_TRUE(FontCache::Get(FontFace::Regular, 20));
}

TEST(Font, MetricsAndMeasurementGrowWithTextAndSize) {
    const auto small = FontCache::Get(FontFace::Regular, 16);
    const auto large = FontCache::Get(FontFace::Regular, 32);
    ASSERT_TRUE(small && large);
    for (const auto& f : {small, large}) {
        EXPECT_GT(f->Ascent(), 0);
        EXPECT_GT(f->Descent(), 0);
        EXPECT_GE(f->LineHeight(), f->Ascent());
        EXPECT_EQ(f->Measure("").width, 0);
        // Empty text has no width but keeps the full height of the font.
        EXPECT_EQ(f->Measure("").height, f->Height());
    }
    const std::vector<std::string> texts = {"a", "ab", "abc def", "abc def ghi jkl"};
    // Each string begins with the one before it, so every step only adds glyphs and the width has
    // to grow.
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_GT(small->MeasureWidth(texts[i]), small->MeasureWidth(texts[i - 1])) << texts[i];
    }
    for (const auto& t : texts) {
        EXPECT_GT(large->MeasureWidth(t), small->MeasureWidth(t)) << t;
        EXPECT_GT(large->Measure(t).height, small->Measure(t).height);
    }
    EXPECT_GT(FontCache::Get(FontFace::Bold, 16)->MeasureWidth("Moorvale"), small->MeasureWidth("Moorvale"));
    // Multi-byte text measures by glyphs, not by bytes.
    EXPECT_GT(small->MeasureWidth("\xC3\xA9t\xC3\xA9"), 0);
}

TEST(Font, RenderedRunHasTheMeasuredSizeAndVisibleInk) {
    const auto f = FontCache::Get(FontFace::Regular, 24);
    const Image img = f->Render("Hotel", {255, 200, 0, 255});
    const TextSize size = f->Measure("Hotel");
    // Measure and Render must agree to the pixel, since a layout places text by its measured size.
    EXPECT_EQ(img.Width(), size.width);
    EXPECT_EQ(img.Height(), size.height);
    EXPECT_GT(img.CountVisible(), 50u);
    EXPECT_TRUE(f->Render("", {255, 255, 255, 255}).Empty());
}

TEST(TextLayout, WrapKeepsEveryLineInsideTheBoxAndEveryWordInOrder) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running";
    // The narrowest box is exactly as wide as this word, measured as the longest in the text. It
    // tests the limit itself: a word that just fits must stay whole. A split word would gain a
    // space when the lines are joined again below.
    const int widest = TextLayout::Measure("running", Style(18)).width;
    for (int width : {widest, widest + 40, 200, 400}) {
        SCOPED_TRACE(width);
        const auto r = TextLayout::Layout(text, Style(18), width);
        for (const auto& line : r.lines) EXPECT_LE(line.width, width);
        EXPECT_LE(r.width, width);
        std::string words;
        // Joining the lines with single spaces gives back the text only if each wrap drops just
        // the space it falls on. Plain text in one style is expected as a single piece per line,
        // and at() throws if a line has none.
        for (const auto& line : r.lines) words += (words.empty() ? "" : " ") + line.pieces.at(0).text;
        EXPECT_EQ(words, text);
        // This product holds because all lines share one style; with mixed sizes the line heights
        // would differ.
        EXPECT_EQ(r.height, int(r.lines.size()) * TextLayout::LineHeight(Style(18)));
        // Lines go top to bottom without gaps.
        for (size_t i = 1; i < r.lines.size(); ++i)
            EXPECT_EQ(r.lines[i].y, r.lines[i - 1].y + r.lines[i - 1].height);
    }
    EXPECT_GT(TextLayout::Layout(text, Style(18), widest).lines.size(),
              TextLayout::Layout(text, Style(18), 200).lines.size());
    EXPECT_EQ(TextLayout::Layout(text, Style(18), 0).lines.size(), 1u);  // no box: one line
}

TEST(TextLayout, LineBreakCases) {
    const TextStyle s = Style(18);
    const int wideBox = 1000;
    struct Case {
        const char* text;
        int width;
        const char* lines;
    };
    // Each newline ends a line even when nothing follows, so "trailing" gets an empty second line.
    // Leading spaces are kept, unlike spaces at a wrap point.
    const Case cases[] = {
        {"one\ntwo", wideBox, "one|two"},
        {"one\n\nthree", wideBox, "one||three"},
        {"trailing\n", wideBox, "trailing|"},
        {"  indented", wideBox, "  indented"},
        {"", wideBox, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Joined(TextLayout::Layout(c.text, s, c.width)), c.lines) << c.text;

    // A word wider than the box breaks between characters, and nothing is lost.
    const int box = TextLayout::Measure("MMM", s).width;
    const auto broken = TextLayout::Layout("MMMMMMMMMM", s, box);
    // Three letters to a line would make lines of 3, 3, 3 and 1; the check asks only for three or
    // more.
    EXPECT_GE(broken.lines.size(), 3u);
    std::string all;
    for (const auto& line : broken.lines) {
        EXPECT_LE(line.width, box);
        all += line.pieces.at(0).text;
    }
    EXPECT_EQ(all, "MMMMMMMMMM");
    // Even a box narrower than one character makes progress, one character a line.
    EXPECT_EQ(TextLayout::Layout("abc", s, 1).lines.size(), 3u);

    // Spaces at a wrap point neither start the next line nor widen the first.
    const int oneWord = TextLayout::Measure("word", s).width;
    // The two spare pixels are too few for the five spaces, so the wrap falls among them. Counting
    // them would make the first line wider than the word.
    const auto wrapped = TextLayout::Layout("word     word", s, oneWord + 2);
    EXPECT_EQ(Joined(wrapped), "word|word");
    EXPECT_EQ(wrapped.lines[0].width, oneWord);
}

TEST(TextLayout, RichRunsAreMeasuredPerRunAndSpritesAsLineHeightSquares) {
    const TextStyle base = Style(20);
    const auto plain = TextLayout::Measure("Gems 10", base);
    const auto bigger = TextLayout::Measure(RichText::Parse("Gems <size=40>10</size>", base));
    EXPECT_GT(bigger.width, plain.width);
    // The line is as high as its largest run, here size 40, though most of its text is size 20.
    EXPECT_EQ(bigger.height, TextLayout::LineHeight(Style(40)));

    // A width of 0 turns wrapping off, so both pieces stay on one line.
    const auto withSprite = TextLayout::Layout(RichText::Parse("10<sprite name=\"gem\">", base), 0);
    ASSERT_EQ(withSprite.lines.size(), 1u);
    const auto& pieces = withSprite.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].sprite, "gem");
    EXPECT_EQ(pieces[1].width, TextLayout::LineHeight(base));
    // The sprite starts where the text before it ends, with no gap, and the line's width is the
    // sprite's x plus its own width.
    EXPECT_EQ(pieces[1].x, TextLayout::Measure("10", base).width);
    EXPECT_EQ(withSprite.width, pieces[1].x + pieces[1].width);

    // A line's baseline follows its tallest run.
    const auto mixed = TextLayout::Layout(RichText::Parse("a <size=40>B</size>", base), 0);
    EXPECT_EQ(mixed.lines[0].ascent, TextLayout::Ascent(Style(40)));

    // One pixel of width forces each of the six letters onto its own line, against room for three.
    const auto tall = TextLayout::Layout("a b c d e f", base, 1, TextLayout::LineHeight(base) * 3);
    EXPECT_TRUE(tall.overflowsHeight);
    EXPECT_FALSE(TextLayout::Layout("a", base, 100, 1000).overflowsHeight);
}

TEST(TextLayout, RenderDrawsInsideTheBoxWithAlignment) {
    // Laid out without a box, so the text keeps its natural width and only Render's 200-pixel
    // canvas decides where alignment puts it.
    const auto layout = TextLayout::Layout("Hi", Style(20), 0);
    const Image left = TextLayout::Render(layout, TextAlign::Left, 200, 40);
    const Image right = TextLayout::Render(layout, TextAlign::Right, 200, 40);
    EXPECT_EQ(left.Width(), 200);
    // Counts the pixels with any alpha in columns from up to but not including to, over the full
    // height. The short text fits in half the canvas, so all its ink must lie on the aligned side.
    auto inkColumns = [](const Image& img, int from, int to) {
        size_t n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = from; x < to; ++x) n += img.At(x, y).a != 0;
        return n;
    };
    EXPECT_GT(inkColumns(left, 0, 100), 0u);
    EXPECT_EQ(inkColumns(left, 100, 200), 0u);
    EXPECT_EQ(inkColumns(right, 0, 100), 0u);
    EXPECT_GT(inkColumns(right, 100, 200), 0u);
}

TEST(RichText, TagsBecomeStyledRuns) {
    const TextStyle base = Style(20);
    // Changes a copy of the base style, so each expected style differs from it only in the fields
    // the case names.
    auto styled = [&](auto change) {
        TextStyle s = base;
        change(s);
        return s;
    };
    const TextStyle bold = styled([](TextStyle& s) { s.bold = true; });
    const TextStyle boldItalic = styled([](TextStyle& s) { s.bold = s.italic = true; });
    const TextStyle red = styled([](TextStyle& s) { s.color = {255, 0, 0, 255}; });
    const TextStyle size30 = styled([](TextStyle& s) { s.size = 30; });
    const TextStyle amber = styled([](TextStyle& s) { s.color = {255, 204, 0, 128}; });

    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // A run is text, style and sprite name; a sprite run has empty text. In "#ffcc0080" the last
    // two digits are alpha, 0x80 or 128. Tag names match in either case, and unknown attributes
    // such as tint are skipped.
    const std::vector<Case> cases = {
        {"plain", {{"plain", base, {}}}},
        {"a <b>b</b> c", {{"a ", base, {}}, {"b", bold, {}}, {" c", base, {}}}},
        {"<B><i>x</i></B>", {{"x", boldItalic, {}}}},
        {"<color=red>r</color>", {{"r", red, {}}}},
        {"<color=#ffcc0080>y</color>", {{"y", amber, {}}}},
        {"<size=30>big</size>.", {{"big", size30, {}}, {".", base, {}}}},
        {"<sprite=\"coin\">", {{{}, base, "coin"}}},
        {"<sprite name=\"gem\" tint=1>", {{{}, base, "gem"}}},
        {"<sprite=3/>", {{{}, base, "3"}}},
        // Not ours, malformed, or closing nothing: left as text.
        {"<u>x</u>", {{"<u>x</u>", base, {}}}},
        {"</b>x", {{"</b>x", base, {}}}},
        {"a < b", {{"a < b", base, {}}}},
        {"<size=huge>x", {{"<size=huge>x", base, {}}}},
        {"<color=#12>x", {{"<color=#12>x", base, {}}}},
        // A closer ends what was opened inside it too.
        {"<b>a<i>b</b>c", {{"a", bold, {}}, {"b", boldItalic, {}}, {"c", base, {}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup, base), c.runs) << c.markup;
}
