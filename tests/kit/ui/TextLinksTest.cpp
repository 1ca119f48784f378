/*
 * Checks a text component that turns link tags into coloured text and icon names into gaps with
 * pictures laid over them. SetText does the rewriting and fills the link records, the picture
 * positions and the image pool, so the tests call it first and then compare those with the label's
 * own layout. A tap finds a link, raises the click event and asks UrlOpener to open the target,
 * which happens only for allowed hosts. The last test checks the host rules without any text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/UITextPic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/services/RecordingUrlLauncher.h"

namespace {

// Fixture that allows one host and sends opened links to a list instead of the system. Both
// settings are static, so TearDown clears them; the launcher writes into a member of the fixture
// and must be gone before that member is.
class TextLinks : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::UrlOpener::SetAllowedHosts({"moorvale.example.com"});
        TestDoubles::RecordOpenedLinks(opened);
    }
    void TearDown() override {
        Platform::UrlOpener::SetLauncher(nullptr);
        Platform::UrlOpener::SetAllowedHosts({});
        EngineFixture::TearDown();
    }
    // The width decides the wrapping: the default of 600 suits the tests that read a single line,
    // while a narrow label breaks a link in two. The font size of 24 is also the expected width of
    // a picture.
    Dask::UI::UITextPic* Make(float width = 600) {
        auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Text");
        static_cast<Platform::UI::RectTransform*>(go->transform())->SetSizeDelta({width, 200});
        go->AddComponent<Platform::UI::Text>()->SetFontSize(24);
        auto* t = go->AddComponent<Dask::UI::UITextPic>();
        t->inspectorIconList = {{"[gem]", "Sprites/Gem"}, {"[coin]", "Sprites/Coin"}};
        return t;
    }
    static Platform::UI::Text* Label(Dask::UI::UITextPic* t) { return t->GetComponent<Platform::UI::Text>(); }
    // The centre of a picture image in the label's local space.
    static Platform::Vector2 CentreInLabel(Dask::UI::UITextPic* t, Platform::UI::Image* img) {
        auto* rt = img->rectTransform();
        const Platform::Rect r = rt->rect();
        // Image and label have different local spaces, so the centre goes out to world space and
        // back into the label's, where the character rectangles are measured.
        const Platform::Vector3 c = rt->localToWorldMatrix().MultiplyPoint({r.center().x, r.center().y, 0});
        const Platform::Vector3 l = t->transform()->worldToLocalMatrix().MultiplyPoint(c);
        return {l.x, l.y};
    }
    std::vector<std::string> opened;
};

TEST_F(TextLinks, LinksAreColouredRecordedAndOpenOnlyWhenAllowed) {
    auto* t = Make();
    // Four link tags and a repeated icon: one allowed target, one with another scheme, one on
    // another host, and one with a blank in its target, which stays in the text as written.
    t->SetText(
        "Read <a href=https://moorvale.example.com/terms>the terms</a> or <a href=javascript:x>this</a>, "
        "<a href=https://evil.example.org/>that</a> and <a href=bad target>plain</a> [gem][gem]");
    ASSERT_EQ(t->HrefInfos().size(), 3u) << "a target with a blank is no link";
    const std::string drawn = t->GetComponent<Platform::UI::Text>()->text();
    EXPECT_NE(drawn.find("<color=blue>the terms</color>"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("<a href=https"), std::string::npos);
    EXPECT_NE(drawn.find("<a href=bad target>plain</a>"), std::string::npos);
    // Four corners per byte of the drawn text: the label's first and last corner.
    EXPECT_EQ(drawn.substr(static_cast<size_t>(t->HrefInfos()[0].startIndex / 4), 9), "the terms");
    // The end index is inclusive: nine bytes have 36 corners, so the last one is the start plus
    // 35.
    EXPECT_EQ(t->HrefInfos()[0].endIndex, t->HrefInfos()[0].startIndex + 4 * 9 - 1);
    EXPECT_EQ(t->QuadNames(), (std::vector<std::string>{"[gem]", "[gem]"}));

    std::vector<std::string> clicked;
    t->onHrefClick().AddListener([&](std::string n) { clicked.push_back(n); });
    // Index 0 is the allowed link, 1 and 2 are refused by UrlOpener, and 7 has no link behind it.
    EXPECT_TRUE(t->OnHrefTapped(0));
    EXPECT_FALSE(t->OnHrefTapped(1));
    EXPECT_FALSE(t->OnHrefTapped(2));
    EXPECT_FALSE(t->OnHrefTapped(7));
    // The event is raised for refused links too, hence three clicks but one opened address; the
    // index without a link raises nothing.
    EXPECT_EQ(clicked.size(), 3u);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://moorvale.example.com/terms"}));
}

TEST_F(TextLinks, PicturesLandOnTheirGapsAlsoForATextSetOnce) {
    auto* t = Make();
    t->SetText("Win [gem] and [coin] now");  // set once, never drawn
    const std::string drawn = Label(t)->text();
    ASSERT_EQ(t->m_ImagesPool.size(), 2u);
    ASSERT_EQ(t->positions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const size_t quad = drawn.find(i == 0 ? "<quad name=[gem]" : "<quad name=[coin]");
        ASSERT_NE(quad, std::string::npos);
        // The whole quad tag stands for one gap, and the rectangle is looked up at the tag's first
        // character.
        const Platform::Rect gap = *Label(t)->CharacterRect(static_cast<int>(quad));
        const Platform::Rect before = *Label(t)->CharacterRect(static_cast<int>(quad) - 2);  // the word's end
        // The tag's "/>" takes two bytes and a blank follows, so an offset of 3 is the first
        // letter of the next word. In the same way, 2 before the tag skips the blank and meets the
        // last letter of the word in front.
        const Platform::Rect after = *Label(t)->CharacterRect(static_cast<int>(drawn.find("/>", quad)) + 3);
        auto* img = t->m_ImagesPool[i].Get();
        EXPECT_TRUE(img->enabled());
        EXPECT_EQ(img->spritePath(), i == 0 ? "Sprites/Gem" : "Sprites/Coin");
        EXPECT_NEAR(img->rectTransform()->rect().width, 24, 1e-3);
        // The picture covers its gap, after the text before it and before the text after it.
        const Platform::Vector2 c = CentreInLabel(t, img);
        EXPECT_NEAR(c.x, gap.center().x, 0.01);
        EXPECT_NEAR(c.y, gap.center().y, 0.01);
        EXPECT_NEAR(gap.width, 24, 1);
        EXPECT_GT(gap.xMin(), before.xMin());
        EXPECT_GT(after.xMin(), gap.xMax() - 0.01f);
    }
    // A text with fewer pictures keeps the images but switches the extra one off.
    t->SetText("Only [coin]");
    EXPECT_TRUE(t->m_ImagesPool[0]->enabled());
    EXPECT_EQ(t->m_ImagesPool[0]->spritePath(), "Sprites/Coin");
    EXPECT_FALSE(t->m_ImagesPool[1]->enabled());
    // The pool keeps its images for later texts, while the positions are emptied, so the two sizes
    // may differ.
    t->SetText("No pictures");
    EXPECT_FALSE(t->m_ImagesPool[0]->enabled());
    EXPECT_TRUE(t->positions.empty());
}

TEST_F(TextLinks, PicturesStayWithinAPixelOfTheirGapsAtDoubleDensity) {
    auto* t = Make();
    t->SetText("Pay [coin] or [gem] to skip");
    // The frame draws the label at two pixels per unit: the mesh is laid out again at that
    // density, and the pictures follow the gaps it leaves.
    const Platform::UI::TextMesh& dense = Label(t)->Mesh(2.0f);
    std::vector<Platform::Rect> gaps;
    for (const auto& sp : dense.sprites)
        if (sp.quad) gaps.push_back(sp.rect);
    ASSERT_EQ(gaps.size(), 2u);
    ASSERT_EQ(t->m_ImagesPool.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Platform::Vector2 c = CentreInLabel(t, t->m_ImagesPool[i].Get());
        // One frame pixel is half a unit here.
        EXPECT_NEAR(c.x * 2, gaps[i].center().x * 2, 1.0);
        EXPECT_NEAR(c.y * 2, gaps[i].center().y * 2, 1.0);
        EXPECT_NEAR(gaps[i].width, 24, 1) << "the gap keeps its logical size";
    }
    // Also shows that two separate gaps were found and that they stand in reading order.
    EXPECT_GT(gaps[1].xMin(), gaps[0].xMax());
}

TEST_F(TextLinks, AWrappedLinkHasABoxPerLineAndATapOpensOnlyAnAllowedOne) {
    // At 160 units the first link no longer fits on one line, which is what gives it two boxes.
    auto* t = Make(160);
    int warnings = 0;
    // Counts the warnings that speak of a refusal. The sink refers to a local variable, so it is
    // removed before the test returns at its end.
    const int sink = Platform::Debug::AddSink([&](Platform::LogLevel l, std::string_view m) {
        warnings += l == Platform::LogLevel::Warning && m.find("refused") != std::string_view::npos;
    });
    t->SetText(
        "See <a href=https://moorvale.example.com/terms>our terms of play</a> and <a "
        "href=https://evil.example.org/>x</a>");
    ASSERT_EQ(t->HrefInfos().size(), 2u);
    const auto& terms = t->HrefInfos()[0];
    ASSERT_EQ(terms.boxes.size(), 2u) << "the label wraps onto a second line";
    // The y axis points up, so the box on the first line has the larger yMin.
    EXPECT_GT(terms.boxes[0].yMin(), terms.boxes[1].yMin());
    ASSERT_EQ(t->HrefInfos()[1].boxes.size(), 1u);

    // Takes a point in the label's space and sends it as a pointer event in world coordinates, so
    // the component has to find the link from its boxes by itself.
    auto tap = [&](Platform::Vector2 local) {
        const Platform::Vector3 w = t->transform()->localToWorldMatrix().MultiplyPoint({local.x, local.y, 0});
        Platform::UI::PointerEventData e;
        e.position = {w.x, w.y};
        t->OnPointerClick(e);
    };
    std::vector<std::string> clicked;
    t->onHrefClick().AddListener([&](std::string n) { clicked.push_back(n); });
    // The tap lands on the second line, so the wrapped part must lead to the same target as the
    // first.
    tap(terms.boxes[1].center());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://moorvale.example.com/terms"}));
    // Thirty units left of the link's first box is still on the first line but outside each box,
    // so the click count stays at 1.
    tap({terms.boxes[0].xMin() - 30, terms.boxes[0].center().y});  // "See": no link
    EXPECT_EQ(clicked.size(), 1u);
    tap(t->HrefInfos()[1].boxes[0].center());  // refused: logged, raised, not opened
    EXPECT_EQ(clicked,
              (std::vector<std::string>{"https://moorvale.example.com/terms", "https://evil.example.org/"}));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(warnings, 1);
    Platform::Debug::RemoveSink(sink);
}

// Needs no fixture or launcher, because IsAllowed judges an address without opening it; the test
// sets the host list and empties it again itself.
TEST(UrlOpenerRules, OnlyHttpsOnTheAllowListWithoutTricks) {
    Platform::UrlOpener::SetAllowedHosts({"moorvale.example.com"});
    struct Case {
        const char* url;
        bool allowed;
    };
    // Scheme and host match in any letter case, and a subdomain passes because a dot stands before
    // the allowed name. "evilmoorvale.example.com" ends in the same letters but has no such dot,
    // so it fails. Text before an "@" is user information, which makes evil.org the host in that
    // case. The two addresses with blanks, quotes or shell characters are refused although their
    // host is allowed.
    for (const Case& c :
         {Case{"https://moorvale.example.com", true}, Case{"HTTPS://Moorvale.Example.com/a?b#c", true},
          Case{"https://help.moorvale.example.com/x", true}, Case{"http://moorvale.example.com", false},
          Case{"https://moorvale.example.com.evil.org/", false},
          Case{"https://evilmoorvale.example.com/", false},
          Case{"https://moorvale.example.com@evil.org/", false},
          Case{"https://moorvale.example.com/$(rm -rf ~)", false},
          Case{"https://moorvale.example.com/\";ls", false}, Case{"file:///etc/passwd", false},
          Case{"https://", false}}) {
        EXPECT_EQ(Platform::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    }
    Platform::UrlOpener::SetAllowedHosts({});
}

}  // namespace
