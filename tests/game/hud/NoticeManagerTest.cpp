// The notice hub and its badges: cached values reach late badges, the new look wins over the
// warning look, listeners are the same when they name the same method on the same object, and a
// handler may remove itself or another listener while a notice is raised.
#include <gtest/gtest.h>

#include <vector>

#include "game/hud/NoticeManager.h"
#include "game/hud/UINotice.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::Notice;
using Game::UI::NoticeManager;
using Game::UI::UINotice;
using Platform::GameObject;

namespace {

// Raises notices on the hub and checks who hears them, in what state and how often. Recorders log
// each call and can unregister a listener from inside the call; badges turn the same notices into
// an icon and a text. The hub keeps the last value of a notice, so the order of registering and
// raising decides whether a listener is called at once. That state is static in part, which is why
// the fixture resets it on both sides of each test.
struct Recorder {
    std::vector<std::pair<Notice, int>> calls;
    // Must be set before RemoveSelf or RemoveOther is registered, as both use it unchecked;
    // OnNotice does without it.
    NoticeManager* hub = nullptr;
    Recorder* other = nullptr;
    void OnNotice(Notice n, int v) { calls.emplace_back(n, v); }
    void RemoveSelf(Notice n, int v) {
        calls.emplace_back(n, v);
        // The object and method pair is built afresh here and still matches the registered one,
        // because listeners are compared by what they name.
        hub->UnregisterNotice(n, {this, &Recorder::RemoveSelf});
    }
    void RemoveOther(Notice n, int v) {
        calls.emplace_back(n, v);
        // Takes off the other recorder's OnNotice only; registered with a different method it
        // would stay.
        hub->UnregisterNotice(n, {other, &Recorder::OnNotice});
    }
};

class HudNoticeTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NoticeManager::ResetForTests();
        hub = GameObject::Create("Notices")->AddComponent<NoticeManager>();
    }
    void TearDown() override {
        NoticeManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // A badge with an image and a text, listening to the given notices.
    UINotice* Badge(std::vector<Notice> newNotices, std::vector<Notice> warnNotices) {
        // The badge's object stays off until its notice lists and parts are set, so whatever the
        // badge does on becoming active finds them ready. Each call replaces image and label, so
        // Shown and the label checks speak of the newest badge.
        auto* go = GameObject::Create("Badge");
        go->SetActive(false);
        image = GameObject::Create("Icon")->AddComponent<Platform::UI::Image>();
        label = GameObject::Create("Text")->AddComponent<Platform::UI::Text>();
        auto* badge = go->AddComponent<UINotice>();
        badge->newNotices = std::move(newNotices);
        badge->warnNotices = std::move(warnNotices);
        badge->SetParts(image, label);
        go->SetActive(true);
        return badge;
    }
    bool Shown() const { return image->gameObject()->activeSelf(); }

    NoticeManager* hub = nullptr;
    Platform::UI::Image* image = nullptr;
    Platform::UI::Text* label = nullptr;
};

TEST_F(HudNoticeTest, RegisteringDeliversTheCachedValueOnceAndEqualListenersAreOne) {
    Recorder r;
    hub->RegisterNotice(Notice::PassLevelUp, {&r, &Recorder::OnNotice});
    EXPECT_TRUE(r.calls.empty()) << "nothing raised yet: nothing delivered";
    EXPECT_FALSE(hub->IsNoticeEnable(Notice::PassLevelUp));
    // The count to follow: this raise gives one call, registering again gives none, and the second
    // raise gives one, so two in all. A duplicate entry would have been called twice by the second
    // raise.
    hub->TriggerEvent(Notice::PassLevelUp, 1);
    hub->RegisterNotice(Notice::PassLevelUp, {&r, &Recorder::OnNotice});  // the same listener again
    hub->TriggerEvent(Notice::PassLevelUp, true);
    ASSERT_EQ(r.calls.size(), 2u) << "one call per raise, none for the second registration";
    EXPECT_TRUE(hub->IsNoticeEnable(Notice::PassLevelUp));

    Recorder late;
    hub->RegisterNotice(Notice::PassLevelUp, {&late, &Recorder::OnNotice});
    ASSERT_EQ(late.calls.size(), 1u) << "a late listener gets the last value at once";
    EXPECT_EQ(late.calls[0].second, 1);

    hub->UnregisterNotice(Notice::PassLevelUp, {&r, &Recorder::OnNotice});
    // r has just been taken off and stays at two calls, while late hears the false as 0.
    hub->TriggerEvent(Notice::PassLevelUp, false);
    EXPECT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(late.calls.back().second, 0);
    EXPECT_FALSE(hub->IsNoticeEnable(Notice::PassLevelUp));
    EXPECT_EQ(NoticeManager::GetNoticeText(Game::UI::NoticeIconType::New), "N");
    EXPECT_EQ(NoticeManager::GetNoticeText(Game::UI::NoticeIconType::Warn), "!");
    // 7 is none of the known looks, and the answer is an empty text.
    EXPECT_EQ(NoticeManager::GetNoticeText(static_cast<Game::UI::NoticeIconType>(7)), "");
}

TEST_F(HudNoticeTest, AHandlerMayRemoveItselfOrAnotherWhileCalled) {
    Recorder self, remover, removed, after;
    self.hub = remover.hub = hub;
    remover.other = &removed;
    hub->RegisterNotice(Notice::DailyQuestClaim, {&self, &Recorder::RemoveSelf});
    // The remover is registered ahead of the listener it removes, so the removal happens before
    // that listener's turn in the same raise.
    hub->RegisterNotice(Notice::DailyQuestClaim, {&remover, &Recorder::RemoveOther});
    hub->RegisterNotice(Notice::DailyQuestClaim, {&removed, &Recorder::OnNotice});
    hub->RegisterNotice(Notice::DailyQuestClaim, {&after, &Recorder::OnNotice});
    hub->TriggerEvent(Notice::DailyQuestClaim, 1);
    // The walk is over the list as it was when the notice was raised.
    EXPECT_EQ(self.calls.size(), 1u);
    EXPECT_EQ(remover.calls.size(), 1u);
    EXPECT_EQ(removed.calls.size(), 1u);
    EXPECT_EQ(after.calls.size(), 1u) << "no listener skipped by the removals";
    // Only remover and after are left, and each reaches two calls. The remover again unregisters a
    // listener that is already gone, which must do no harm to the walk.
    hub->TriggerEvent(Notice::DailyQuestClaim, 0);
    EXPECT_EQ(self.calls.size(), 1u) << "removed itself";
    EXPECT_EQ(removed.calls.size(), 1u) << "removed by another";
    EXPECT_EQ(remover.calls.size(), 2u);
    EXPECT_EQ(after.calls.size(), 2u);
}

TEST_F(HudNoticeTest, BadgeShowsTheNewLookFirstPicksUpCachedValuesAndHidesAtZero) {
    hub->TriggerEvent(Notice::SkillTreeUpgradable, 1);
    // ShopRefreshCash is never raised, so the new look hangs on SkillTreeUpgradable alone. Once
    // that drops to 0 the warning shows through as "!", and when the warning drops too, nothing is
    // on.
    Badge({Notice::SkillTreeUpgradable, Notice::ShopRefreshCash}, {Notice::FundRewardChange});
    EXPECT_TRUE(Shown()) << "a badge made after the raise shows at once";
    EXPECT_EQ(label->text(), "N");
    hub->TriggerEvent(Notice::FundRewardChange, 1);
    EXPECT_EQ(label->text(), "N") << "a new notice wins over a warning notice";
    hub->TriggerEvent(Notice::SkillTreeUpgradable, 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text(), "!");
    hub->TriggerEvent(Notice::FundRewardChange, 0);
    EXPECT_FALSE(Shown()) << "the last notice that was on went off";
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(HudNoticeTest, ADestroyedBadgeNoLongerListens) {
    auto* badge = Badge({Notice::ShopRefreshDaily}, {});
    Recorder after;
    // Registered after the badge, so its one call shows that the walk got past the place the badge
    // had held.
    hub->RegisterNotice(Notice::ShopRefreshDaily, {&after, &Recorder::OnNotice});
    // Destroyed at once and not at the end of a frame, since no frame runs before the raise.
    Platform::Object::DestroyImmediate(badge->gameObject());
    hub->TriggerEvent(Notice::ShopRefreshDaily, 1);
    EXPECT_EQ(after.calls.size(), 1u);
}

}  // namespace
