#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FontCache.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

class UiTextTest : public UiFixture {
protected:
    Platform::UI::Text* Label(Vector2 size, const std::string& text) {
        Canvas* c = MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Label", c->transform(), size);
        auto* t = Add<Platform::UI::Text>(rt);
        t->SetFontSize(24);
        t->SetText(text);
        return t;
    }
};

TEST_F(UiTextTest, PreferredSizeGrowsWithContentAndWraps) {
    auto* t = Label({200, 50}, "Hi");
    float shortW = t->preferredWidth();
    float oneLine = t->preferredHeight();
    EXPECT_GT(shortW, 0);
    t->SetText("Hi there, a much longer label than before");
    EXPECT_GT(t->preferredWidth(), shortW * 3);
    EXPECT_GT(t->preferredHeight(), oneLine * 1.5f) << "wrapped into the 200-wide box";
    Vector2 wide = t->GetPreferredValues(10000);
    EXPECT_NEAR(wide.y, oneLine, 1.0f);
    EXPECT_NEAR(wide.x, t->preferredWidth(), 1.0f);
    t->enableWordWrapping = false;
    EXPECT_NEAR(t->preferredHeight(), oneLine, 1.0f);

    // Markup takes no room of its own; a bigger run makes the line taller.
    t->SetText("<b>Hi</b>");
    EXPECT_GT(t->preferredWidth(), shortW * 0.9f);
    EXPECT_LT(t->preferredWidth(), shortW * 1.5f);
    t->SetText("Hi <size=48>big</size>");
    EXPECT_GT(t->preferredHeight(), oneLine * 1.5f);
    EXPECT_EQ(t->GetParsedText(), "Hi big");
    t->SetText("");
    EXPECT_EQ(t->preferredWidth(), 0);
}

// What is measured is what is drawn: the glyphs' boxes span the preferred width exactly, for
// kerned pairs, styles and markup alike, and wrapped lines stay inside the rectangle.
TEST_F(UiTextTest, MeasurementAgreesWithTheGlyphsLaidOut) {
    const auto font = Platform::FontCache::Get(Platform::FontFace::Regular, 24);
    ASSERT_TRUE(font);
    EXPECT_LT(font->MeasureWidth("AV"), font->MeasureWidth("A") + font->MeasureWidth("V")) << "kerned";
    for (const char* text : {"AVATAR To Wally", "<b>Bold</b> and <i>slanted</i>", "Hi <size=40>big</size> ok",
                             "gold 12 345", "caf\xc3\xa9 \xe2\x82\xac5", "<color=red>r</color><unknown>"}) {
        auto* t = Label({2000, 100}, text);
        const TextMesh& mesh = t->Mesh();
        float x0 = 1e9f, x1 = -1e9f;
        for (const Rect& c : mesh.characters) {
            x0 = std::min(x0, c.xMin());
            x1 = std::max(x1, c.xMax());
        }
        EXPECT_NEAR(x1 - x0, t->preferredWidth(), 0.01f) << text;
        EXPECT_NEAR(x0, t->rectTransform()->rect().xMin(), 0.01f) << text;
        EXPECT_FALSE(mesh.glyphs.empty());
    }
    auto* wrapped = Label({120, 300}, "a label long enough to wrap over several lines");
    const Rect box = wrapped->rectTransform()->rect();
    float top = -1e9f, bottom = 1e9f;
    for (const Rect& c : wrapped->Mesh().characters) {
        if (c.width <= 0 || wrapped->text()[static_cast<size_t>(&c - &wrapped->Mesh().characters[0])] == ' ')
            continue;
        EXPECT_LE(c.xMax(), box.xMax() + 0.01f);
        top = std::max(top, c.yMax());
        bottom = std::min(bottom, c.yMin());
    }
    EXPECT_NEAR(top - bottom, wrapped->preferredHeight(), 0.01f);
    // Markup draws nothing: its bytes sit where the text goes on.
    auto* marked = Label({400, 50}, "ab<b>cd</b>");
    const auto b = *marked->CharacterRect(1), tag = *marked->CharacterRect(3), c = *marked->CharacterRect(5);
    EXPECT_EQ(tag.width, 0);
    EXPECT_NEAR(tag.xMin(), b.xMax(), 0.01f);
    EXPECT_NEAR(c.xMin(), b.xMax(), 1.0f);
    EXPECT_FALSE(marked->CharacterRect(11));
}

// Drawn at twice the density, a label keeps its size on the screen, runs sized in the markup and
// picture gaps included (they once stayed at their pixel size and shrank by half).
TEST_F(UiTextTest, MarkupSizesFollowThePixelDensity) {
    auto* t = Label({2000, 100}, "Hi <size=40>big</size> <quad name=gem size=30 width=1 />!");
    const size_t big = t->text().find("big"), quad = t->text().find("<quad");
    const Rect b1 = *t->CharacterRect(static_cast<int>(big)), q1 = *t->CharacterRect(static_cast<int>(quad));
    t->Mesh(2);
    const Rect b2 = *t->CharacterRect(static_cast<int>(big)), q2 = *t->CharacterRect(static_cast<int>(quad));
    EXPECT_NEAR(b2.width, b1.width, 0.5f);
    EXPECT_NEAR(b2.height, b1.height, 0.5f);
    EXPECT_NEAR(q1.width, 30, 0.01f);
    EXPECT_NEAR(q2.width, 30, 0.01f);
    EXPECT_NEAR(q2.xMin(), q1.xMin(), 1.0f);
}

TEST_F(UiTextTest, AutoSizePicksTheLargestSizeThatFits) {
    auto* t = Label({120, 40}, "Fit me in");
    t->enableAutoSizing = true;
    t->fontSizeMin = 8;
    t->fontSizeMax = 60;
    float s = t->renderedFontSize();
    EXPECT_GE(s, 8);
    EXPECT_LT(s, 60);
    t->SetFontSize(s);
    Vector2 fit = t->GetPreferredValues(120);
    EXPECT_LE(fit.y, 40.5f);
    t->SetFontSize(s + 1);
    Vector2 over = t->GetPreferredValues(120);
    EXPECT_TRUE(over.y > 40.5f || over.x > 120.5f);
    // Too long for the box even at the minimum: the minimum, overflowing.
    t->SetText(std::string(400, 'w'));
    EXPECT_EQ(t->renderedFontSize(), 8);
}

TEST_F(UiTextTest, AutoSizeShrinksRatherThanBreakAWord) {
    // Two lines of room, so at the largest size the long word would be cut in two to fit.
    auto* t = Label({150, 100}, "R\u00e9glages");
    t->enableAutoSizing = true;
    t->fontSizeMin = 8;
    t->fontSizeMax = 44;
    t->SetFontSize(44);
    ASSERT_TRUE(Platform::UI::TextMeasure::Measure(t->text(), {44}, 150).splitWord)
        << "the fixture needs a split at 44";
    const float s = t->renderedFontSize();
    EXPECT_LT(s, 44);
    const Platform::UI::TextMeasureResult r =
        Platform::UI::TextMeasure::Measure(t->text(), {static_cast<int>(s)}, 150);
    EXPECT_FALSE(r.splitWord);
    EXPECT_EQ(r.lines, 1);
    // Words that wrap between themselves keep the largest size that fits.
    t->SetText("a b c");
    EXPECT_EQ(t->renderedFontSize(), 44);
}

TEST_F(UiTextTest, AutoSizeInABoxWithNoAreaKeepsTheLargestSize) {
    auto* t = Label({0, 0}, "Anchored");
    t->enableAutoSizing = true;
    t->fontSizeMin = 8;
    t->fontSizeMax = 30;
    EXPECT_EQ(t->renderedFontSize(), 30);
}

}  // namespace
