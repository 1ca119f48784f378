// The rate-us popups from their shipped templates: five stars lead to the in-app review only once
// the star popup hides (the store page when the review cannot run), fewer stars to the feedback
// popup, which holds the idle-ad countdown while open and sends only a non-blank text, titled
// with the stars. Any confirmed rating is final.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/hud/RateUsManager.h"
#include "game/ui/UIRateUsController.h"
#include "game/ui/UIRateUsFeedbackController.h"
#include "platform/services/FeedbackForm.h"
#include "platform/services/ReviewService.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "tests/kit/ui/UITestSupport.h"
#include "tests/platform/services/RecordingUrlLauncher.h"

namespace {

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::UI::RateUsManager;

// A store whose review can be prepared or refused, recording what it was asked.
struct FakeReview : Platform::ReviewService {
    // Decides whether a request yields a review or is refused; tests change it between requests.
    bool prepares = true;
    // An empty text means the launch succeeded, any other text is its error.
    std::string launchError;
    int requests = 0, launches = 0;
    // Answers before it returns, so a test can look at the result right after Initialize. Each
    // review gets its own number: r1, then r2.
    void RequestReviewFlow(
        std::function<void(std::optional<Platform::ReviewInfo>, std::string)> done) override {
        ++requests;
        if (prepares) {
            done(Platform::ReviewInfo{"r" + std::to_string(requests)}, "");
        } else {
            done(std::nullopt, "unavailable");
        }
    }
    // The launch is counted even when it reports an error, so a failed one still shows as 1.
    void LaunchReviewFlow(const Platform::ReviewInfo&, std::function<void(std::string)> done) override {
        ++launches;
        done(launchError);
    }
};

class RateUsPopupTest : public UITest::UIFixture {
protected:
    // The store and the fake review are in place before the manager is created and loaded, so it
    // never meets those of another test.
    void SetUp() override {
        UIFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        RateUsManager::ResetForTests();
        Platform::FeedbackForm::ResetForTests();
        review = std::make_shared<FakeReview>();
        Platform::ReviewService::Set(review);
        TestDoubles::RecordOpenedLinks(opened);
        rateUs = Platform::GameObject::Create("RateUs")->AddComponent<RateUsManager>();
        rateUs->Load();
        for (const char* name : {"RateUs", "RateUsFeedback"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
    }
    // The launcher and the review service are global; clearing them keeps later tests from
    // recording into this fixture's members.
    void TearDown() override {
        Platform::UrlOpener::SetLauncher(nullptr);
        Platform::ReviewService::Set(nullptr);
        Platform::FeedbackForm::ResetForTests();
        RateUsManager::ResetForTests();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    Game::UI::UIRateUsController* OpenStars() {
        EXPECT_TRUE(UIManager::ShowPopup("RateUs"));
        Seconds(0.5);
        return dynamic_cast<Game::UI::UIRateUsController*>(Popup("RateUs"));
    }
    // Stars are numbered from 1 to 5 in the template. Nothing is checked on the way, so the star
    // popup must have been opened first.
    Platform::UI::Button* Star(int n) {
        return Popup("RateUs")
            ->transform()
            ->Find("Container/Panel/Stars/Star" + std::to_string(n))
            ->gameObject()
            ->GetComponent<Platform::UI::Button>();
    }
    // The Fill child alone tells whether a star is lit; the star object itself is not looked at.
    bool Filled(int n) {
        return Popup("RateUs")
            ->transform()
            ->Find("Container/Panel/Stars/Star" + std::to_string(n) + "/Fill")
            ->gameObject()
            ->activeSelf();
    }
    void Confirm() {
        Popup("RateUs")
            ->transform()
            ->Find("Container/Panel/BtnRate")
            ->gameObject()
            ->GetComponent<Platform::UI::Button>()
            ->onClick.Invoke();
    }
    std::shared_ptr<FakeReview> review;
    std::vector<std::string> opened;
    RateUsManager* rateUs = nullptr;
};

TEST_F(RateUsPopupTest, FiveStarsReviewOnlyOnceThePopupHides) {
    rateUs->Initialize();
    EXPECT_TRUE(rateUs->HasPreparedReview()) << "prepared at the level start";
    auto* popup = OpenStars();
    ASSERT_NE(popup, nullptr);
    // The popup opens with all five stars chosen, so confirming untouched counts as a full rating.
    EXPECT_EQ(popup->Rate(), 5);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Filled(n));
    // Going down to two and back to five shows that choosing stars launches nothing; only
    // confirming does.
    Star(2)->onClick.Invoke();
    EXPECT_EQ(popup->Rate(), 2);
    EXPECT_TRUE(Filled(2));
    EXPECT_FALSE(Filled(3));
    Star(5)->onClick.Invoke();
    EXPECT_EQ(review->launches, 0);
    Confirm();
    EXPECT_TRUE(rateUs->IsRated());
    // Checked before any time passes: the launch comes with the start of the hide, not with its
    // end.
    EXPECT_EQ(review->launches, 1) << "the hide started, so the review runs";
    EXPECT_FALSE(rateUs->HasPreparedReview()) << "one request serves one launch";
    EXPECT_TRUE(opened.empty());
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);

    // Rated: no threshold asks again, whatever the window.
    rateUs->RefreshRateUs();
    EXPECT_FALSE(rateUs->ShouldAskOnRoomUpgraded(15, 15, 75, 45));
}

TEST_F(RateUsPopupTest, WhenTheReviewCannotRunTheStorePageOpens) {
    struct Case {
        const char* name;
        bool prepares;
        std::string launchError;
        int launches;
    };
    // In the first case there is no review to launch, so the count stays 0; in the second the
    // launch is tried once and fails. Both end at the store page.
    for (const Case& c : {Case{"no request", false, "", 0}, Case{"launch fails", true, "busy", 1}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        review->prepares = c.prepares;
        review->launchError = c.launchError;
        // One fake serves both cases, so its count starts again for each.
        review->launches = 0;
        rateUs->Initialize();
        EXPECT_TRUE(opened.empty()) << "an unforced preparation fails silently";
        // This is the player's own request, so unlike the silent preparation above its failure
        // must lead somewhere: exactly one link is opened.
        rateUs->RateAndReview();
        EXPECT_EQ(review->launches, c.launches);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], RateUsManager::StorePageURL);
    }
}

TEST_F(RateUsPopupTest, FewerStarsAskForFeedbackAndOnlyATextIsSent) {
    OpenStars();
    Star(3)->onClick.Invoke();
    Confirm();
    // Long enough for the star popup to hide and for the feedback popup to follow it.
    Seconds(0.6);
    EXPECT_TRUE(rateUs->IsRated());
    EXPECT_EQ(review->launches, 0);
    auto* feedback = dynamic_cast<Game::UI::UIRateUsFeedbackController*>(Popup("RateUsFeedback"));
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->VisibilityState(), VisibilityState::Shown);
    EXPECT_TRUE(rateUs->IsFormOpened()) << "the idle-ad countdown holds while the form is open";

    auto* input = feedback->transform()
                      ->Find("Container/Panel/Input")
                      ->gameObject()
                      ->GetComponent<Platform::UI::InputField>();
    auto* submit = feedback->transform()
                       ->Find("Container/Panel/BtnSubmit")
                       ->gameObject()
                       ->GetComponent<Platform::UI::Button>();
    // Spaces and a line break are text to the field but blank to the form, so submitting closes
    // the popup and sends nothing.
    input->SetText("   \n ");
    submit->onClick.Invoke();
    Seconds(0.5);
    EXPECT_TRUE(Platform::FeedbackForm::Outbox().empty()) << "a blank text sends nothing";
    EXPECT_EQ(feedback->VisibilityState(), VisibilityState::Hidden);
    EXPECT_FALSE(rateUs->IsFormOpened());

    // Shown again (two stars this time): it starts empty, and a text goes out titled with them.
    auto param = std::make_shared<Game::UI::UIRateUsFeedbackController::Param>();
    // The title follows this parameter: 2 gives "Feedback 2 stars", although three stars were
    // confirmed earlier in the test.
    param->Rate = 2;
    UIManager::ShowPopup("RateUsFeedback", param);
    Seconds(0.5);
    // The field found in the first showing is still the right one, as the popup is reused; that is
    // also why its old text has to be cleared.
    EXPECT_EQ(input->text(), "");
    input->SetText("More rooms please");
    submit->onClick.Invoke();
    // Still a single entry, as the blank submission before left nothing behind; the assertion also
    // guards the indexing below.
    ASSERT_EQ(Platform::FeedbackForm::Outbox().size(), 1u);
    EXPECT_EQ(Platform::FeedbackForm::Outbox()[0].title, "Feedback 2 stars");
    EXPECT_EQ(Platform::FeedbackForm::Outbox()[0].text, "More rooms please");
}

}  // namespace
