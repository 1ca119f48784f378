// The interstitial countdown popup from its shipped template, fed by the ad facade's two timers:
// the idle countdown reads 3, 2, 1, 0 and a touch (the idle timer going back) hides it; break time
// counts to the next break-time interstitial; another ad type listens to neither timer. The
// facade's "counting down" flag holds exactly while the popup is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/util/OrlUtil.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIInterCountDownPopup.h"
#include "platform/ui/Text.h"
#include "tests/kit/ui/UITestSupport.h"

namespace {

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Services::AdsManager;
using Game::Services::AdsType;
using Game::UI::UIInterCountDownPopup;

class InterCountDownPopupTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AdsManager::ResetForTests();
        ads = Platform::GameObject::Create("Ads")->AddComponent<AdsManager>();
        manager->database.database.push_back({"InterCountDown", "Prefab/UI/InterCountDown", nullptr});
    }
    void TearDown() override {
        AdsManager::ResetForTests();
        UIFixture::TearDown();
    }
    UIInterCountDownPopup* Open(AdsType type) {
        auto param = std::make_shared<UIInterCountDownPopup::Param>();
        param->AdsType = type;
        EXPECT_TRUE(UIManager::ShowPopup("InterCountDown", param));
        Seconds(0.5);
        return dynamic_cast<UIInterCountDownPopup*>(Popup("InterCountDown"));
    }
    std::string Shown() {
        auto* t = Popup("InterCountDown")->transform()->Find("Container/Panel/Seconds");
        return t ? t->gameObject()->GetComponent<Platform::UI::Text>()->text() : "<none>";
    }
    AdsManager* ads = nullptr;
};

TEST_F(InterCountDownPopupTest, IdleCountdownReadsDownToZeroAndATouchHidesIt) {
    // Built-in values: the idle interstitial plays at 60 s, the popup comes 3 s before.
    ads->AFKTimer = 57;
    auto* popup = Open(AdsType::AFK);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ads->countingDownInter);
    EXPECT_EQ(Shown(), "3");
    std::vector<std::string> seen;
    for (int t : {58, 59, 60, 61}) {
        ads->RaiseAFKTimerChange(t);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1", "0", "0"})) << "past the idle time it stays at 0";
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);

    // A touch resets the idle timer; the next second's report is far below the countdown.
    ads->RaiseAFKTimerChange(1);
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    EXPECT_FALSE(ads->countingDownInter);
    EXPECT_EQ(ads->OnAFKTimerChange().Count(), 0) << "it listens only while shown";
    ads->RaiseAFKTimerChange(59);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
}

TEST_F(InterCountDownPopupTest, BreakTimeCountsToTheNextBreakTimeInterstitial) {
    const int interval = Orl::OrlUtil::GetTimeShowInterAds();
    ads->interTimer = static_cast<float>(interval - 5) + 0.7f;  // the fraction is dropped
    auto* popup = Open(AdsType::Break_Time);
    EXPECT_EQ(Shown(), "5");
    ads->RaiseInterTimerChange(interval - 4);
    EXPECT_EQ(Shown(), "4");
    ads->RaiseInterTimerChange(interval + 2);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(ads->OnAFKTimerChange().Count(), 0) << "break time does not follow the idle timer";
    UIManager::HidePopup("InterCountDown", true);
    Seconds(0.1);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    EXPECT_FALSE(ads->countingDownInter);
    EXPECT_EQ(ads->OnInterTimerChange().Count(), 0);
}

TEST_F(InterCountDownPopupTest, AnotherAdTypeShowsTheTemplateTextAndListensToNeither) {
    Open(AdsType::Bonus_Reward);
    EXPECT_EQ(Shown(), "3") << "the template's own text";
    EXPECT_TRUE(ads->countingDownInter);
    EXPECT_EQ(ads->OnAFKTimerChange().Count(), 0);
    EXPECT_EQ(ads->OnInterTimerChange().Count(), 0);
    UIManager::HidePopup("InterCountDown", true);
    Seconds(0.1);
    EXPECT_FALSE(ads->countingDownInter);
}

}  // namespace
