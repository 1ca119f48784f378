#include <gtest/gtest.h>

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

}  // namespace
