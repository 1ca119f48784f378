#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/UITextPic.h"
#include "platform/engine/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class TextLinks : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::UrlOpener::SetAllowedHosts({"moorvale.example.com"});
        Platform::UrlOpener::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Platform::UrlOpener::SetLauncher(nullptr);
        Platform::UrlOpener::SetAllowedHosts({});
        EngineFixture::TearDown();
    }
    Dask::UI::UITextPic* Make() {
        auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Text");
        go->AddComponent<Platform::UI::Text>();
        auto* t = go->AddComponent<Dask::UI::UITextPic>();
        t->inspectorIconList = {{"[gem]", "Sprites/Gem"}};
        return t;
    }
    std::vector<std::string> opened;
};

TEST_F(TextLinks, LinksAreColouredRecordedAndOpenOnlyWhenAllowed) {
    auto* t = Make();
    t->SetText(
        "Read <a href=https://moorvale.example.com/terms>the terms</a> or <a href=javascript:x>this</a>, "
        "<a href=https://evil.example.org/>that</a> and <a href=bad target>plain</a> [gem][gem]");
    ASSERT_EQ(t->HrefInfos().size(), 3u) << "a target with a blank is no link";
    const std::string drawn = t->GetComponent<Platform::UI::Text>()->text();
    EXPECT_NE(drawn.find("<color=blue>the terms</color>"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("<a href=https"), std::string::npos);
    EXPECT_NE(drawn.find("<a href=bad target>plain</a>"), std::string::npos);
    EXPECT_EQ(drawn.substr(static_cast<size_t>(t->HrefInfos()[0].startIndex), 9), "the terms");
    EXPECT_EQ(t->QuadNames(), (std::vector<std::string>{"[gem]", "[gem]"}));

    std::vector<std::string> clicked;
    t->onHrefClick = [&](const std::string& n) { clicked.push_back(n); };
    EXPECT_TRUE(t->OnHrefTapped(0));
    EXPECT_FALSE(t->OnHrefTapped(1));
    EXPECT_FALSE(t->OnHrefTapped(2));
    EXPECT_FALSE(t->OnHrefTapped(7));
    EXPECT_EQ(clicked.size(), 3u);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://moorvale.example.com/terms"}));
}

TEST(UrlOpenerRules, OnlyHttpsOnTheAllowListWithoutTricks) {
    Platform::UrlOpener::SetAllowedHosts({"moorvale.example.com"});
    struct Case {
        const char* url;
        bool allowed;
    };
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
