/*
 * Runs notice badges against their per-trigger manager and checks what ends up on screen. A badge
 * is built switched off, given its trigger and sprites, then switched on, which registers it. From
 * there the tests push status and number through the manager and read back the badge's active
 * flag, sprite and text. Since a manager outlives a single test, list sizes are compared with a
 * count taken shortly before, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "kit/widgets/UINoticeItem.h"
#include "kit/widgets/UINoticeManager.h"
#include "platform/render/Image.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;
using Brisko::Utils::NoticeInfo;
using Brisko::Utils::NoticeStatus;

namespace {

// The managers live for the process: each test has its own trigger type, so none sees another's notices.
enum class Dot { Mail = 0, Shop = 1, Quest = 2 };
enum class LateDot { Quest = 0 };
enum class MoveDot { Mail = 0, Shop = 1 };
template <class T>
using Manager = Brisko::Utils::UINoticeManager<T>;

// Keeps the sprites and canvas that a test's badges share, and remembers the icon and text made
// for a badge so that a test can read what was drawn.
class NoticeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // One image serves the three sprites: the tests compare sprite pointers, so the pixels
        // don't matter.
        auto img = std::make_shared<Platform::Image>(4, 4);
        green = Platform::UI::Sprite::Create("green", img);
        yellow = Platform::UI::Sprite::Create("yellow", img);
        red = Platform::UI::Sprite::Create("red", img);
        canvas = MakeCanvas("Canvas");
    }
    // A badge on its own object with an icon and (optionally) a number text, registered on creation.
    template <class T>
    Brisko::Utils::UINoticeItem<T>* Badge(T trigger, bool withText = true) {
        RectTransform* rt = MakeRect("badge", canvas->transform());
        rt->gameObject()->SetActive(false);  // fields set before it wakes
        auto* item = Add<Brisko::Utils::UINoticeItem<T>>(rt);
        auto* icon = Add<Platform::UI::Image>(MakeRect("icon", rt));
        // A badge without a number text is a valid setup and must still show, hide and change its
        // sprite.
        Platform::UI::Text* txt = withText ? Add<Platform::UI::Text>(MakeRect("txt", rt)) : nullptr;
        item->Trigger = trigger;
        item->Setup(icon, txt, green, yellow, red);
        // Trigger, icon and sprites must be set by now, because a notice already stored for the
        // trigger is drawn as the badge registers.
        rt->gameObject()->SetActive(true);
        icons[item] = icon;
        texts[item] = txt;
        return item;
    }
    static bool Shown(const Platform::Component* b) { return b->gameObject()->activeSelf(); }

    std::shared_ptr<const Platform::UI::Sprite> green, yellow, red;
    Canvas* canvas = nullptr;
    std::map<void*, Platform::UI::Image*> icons;
    std::map<void*, Platform::UI::Text*> texts;
};

TEST_F(NoticeTest, UpdatePushesToEveryBadgeOfTheTriggerOnly) {
    auto* a = Badge(Dot::Mail);
    auto* b = Badge(Dot::Mail, false);
    auto* other = Badge(Dot::Shop);
    EXPECT_FALSE(Shown(a)) << "never updated: hidden";
    EXPECT_EQ(Manager<Dot>::Instance().GetNotice(Dot::Quest), nullptr);

    struct Step {
        NoticeStatus status;
        int number;
        bool shown;
        const Platform::UI::Sprite* sprite;
    } steps[] = {
        {NoticeStatus::Red, 3, true, red.get()},
        {NoticeStatus::Green, 0, true, green.get()},
        {NoticeStatus::Yellow, 12, true, yellow.get()},
        {NoticeStatus::None, 5, false, yellow.get()},  // None hides, the sprite stays as it was
    };
    for (const auto& s : steps) {
        Manager<Dot>::Instance().UpdateInfo(Dot::Mail, s.status, s.number);
        EXPECT_EQ(Shown(a), s.shown);
        EXPECT_EQ(Shown(b), s.shown);
        // The number is written even when it is 0 or the badge is hidden: None with 5 leaves "5"
        // in the text.
        EXPECT_EQ(texts[a]->text(), std::to_string(s.number));
        EXPECT_EQ(icons[a]->sprite().get(), s.sprite);
        EXPECT_EQ(icons[b]->sprite().get(), s.sprite);
        EXPECT_FALSE(Shown(other));
    }
    // None hides the badges but keeps the notice, so the look-up still finds the 5 of the last
    // step.
    const NoticeInfo* info = Manager<Dot>::Instance().GetNotice(Dot::Mail);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Number, 5);
}

TEST_F(NoticeTest, LateBadgeShowsStoredNoticeAndSameUpdateRedrawsNothing) {
    // Stored before a badge exists, so the "4" seen below can only come from the badge reading the
    // stored notice.
    Manager<LateDot>::Instance().UpdateInfo(LateDot::Quest, NoticeStatus::Red, 4);
    auto* late = Badge(LateDot::Quest);
    EXPECT_TRUE(Shown(late));
    EXPECT_EQ(texts[late]->text(), "4");
    EXPECT_EQ(icons[late]->sprite(), red);

    // Redraws are visible through the text: change it behind the manager's back.
    texts[late]->SetText("stale");
    Manager<LateDot>::Instance().UpdateInfo(LateDot::Quest, NoticeStatus::Red, 4);
    EXPECT_EQ(texts[late]->text(), "stale") << "same status and number: nothing redrawn";
    // The status stays red, but 4 to 5 is a change of number and is enough for a redraw.
    Manager<LateDot>::Instance().UpdateInfo(LateDot::Quest, NoticeStatus::Red, 5);
    EXPECT_EQ(texts[late]->text(), "5");
}

TEST_F(NoticeTest, RemovingAndRetriggeringAndDestroyingBadges) {
    auto& m = Manager<MoveDot>::Instance();
    m.UpdateInfo(MoveDot::Mail, NoticeStatus::Green, 1);
    m.UpdateInfo(MoveDot::Shop, NoticeStatus::Red, 9);
    auto* badge = Badge(MoveDot::Mail);
    // Taken with the badge already on the Mail list, so moving it must lower the count by one.
    const int before = m.ItemCount(MoveDot::Mail);
    EXPECT_TRUE(Shown(badge));

    // Moving draws Shop's stored notice straight away: the text is 9 with no update in between.
    badge->UpdateTrigger(MoveDot::Shop);
    EXPECT_EQ(m.ItemCount(MoveDot::Mail), before - 1);
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(texts[badge]->text(), "9");
    m.UpdateInfo(MoveDot::Mail, NoticeStatus::Green, 2);
    EXPECT_EQ(texts[badge]->text(), "9") << "no longer listens to its old trigger";

    m.RemoveUIItem(badge);
    EXPECT_FALSE(Shown(badge)) << "removal deactivates";
    // 10 differs from the stored 9, so this isn't skipped as a repeat; the text stays at 9 because
    // the badge is off the list.
    m.UpdateInfo(MoveDot::Shop, NoticeStatus::Red, 10);
    EXPECT_EQ(texts[badge]->text(), "9");

    // A destroyed badge takes itself out; later updates don't touch it.
    auto* gone = Badge(MoveDot::Shop);
    const int withGone = m.ItemCount(MoveDot::Shop);
    Platform::Object::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_EQ(m.ItemCount(MoveDot::Shop), withGone - 1);
    m.UpdateInfo(MoveDot::Shop, NoticeStatus::Yellow, 11);  // must not reach freed memory
}

TEST_F(NoticeTest, RemovingABadgeOfAnUnknownTriggerDoesNothing) {
    // A type local to the test gives it a manager that has no lists from other tests.
    enum class Fresh { A = 0 };
    RectTransform* rt = MakeRect("lone", canvas->transform());
    auto* item = Add<Brisko::Utils::UINoticeItem<Fresh>>(rt);  // registered on waking
    Brisko::Utils::UINoticeManager<Fresh>::Instance().RemoveUIItem(item);
    // Switched on again after the first removal, so that a second deactivation would show in the
    // last check.
    item->gameObject()->SetActive(true);
    item->Trigger = static_cast<Fresh>(7);  // a trigger with no list
    Brisko::Utils::UINoticeManager<Fresh>::Instance().RemoveUIItem(item);
    EXPECT_TRUE(item->gameObject()->activeSelf()) << "no list for the trigger: not deactivated";
}

}  // namespace
