// The daily quests and the daily attendance in the real start-up scene, on a scripted UTC clock,
// driven by presses of their popups' buttons: a day of quests done in the level (reported the way the
// level reports them) and claimed row by row, with the milestone's gems on the claim that reaches
// it; and attendance over eight days with a missed one: the popup opens by itself when a day can be
// claimed, a claim pays that day's row, the doubled claim pays it twice (the speed buff's seconds
// included, and no more), the milestone gift box pays once, and a missed day starts the week over;
// the game screen's attendance button opens it at any time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/hud/GameScreenLayout.h"
#include "game/level/characters/PlayerController.h"
#include "game/progression/DailyAttendanceManager.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/UIDailyAttendancePopup.h"
#include "game/progression/UIDailyQuestPopup.h"
#include "game/services/AdsManager.h"
#include "game/states/GamePlayState.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/services/ScriptedAdAdapter.h"
#include "tests/kit/utils/ScriptedClock.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::Progression::DailyAttendanceManager;
using Game::Progression::DailyQuestController;
using Game::Progression::UIDailyAttendancePopup;
using Game::Progression::UIDailyQuestPopup;

constexpr int64_t kDay = 86400;
// 2026-03-02 12:00 UTC.
constexpr int64_t kNoon = 1772409600 + 12 * 3600;

class DailyPopupsPlay : public PlayTest::BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] { return seconds * 1000; }));
    }
    void TearDown() override {
        Dask::Utils::DateUtils::Clock.Reset();
        BootFixture::TearDown();
    }
    void BootToPlay() {
        auto* start = Boot();
        ASSERT_TRUE(RunUntil([&] {
            return start->CurrentStateName() == "GamePlayState" &&
                   Game::States::GamePlayState::gameManager.lock();
        }));
        RunFrames(30);
        OkMessageBoxes(30);
        gm = Game::States::GamePlayState::gameManager.lock();
        ASSERT_TRUE(gm);
    }
    // A press of the button as the screen shows it: it must be shown and take presses.
    void Tap(const Platform::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is not shown";
        auto* button = object->GetComponent<Platform::UI::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        ASSERT_TRUE(button->IsInteractable()) << object->name();
        button->onClick.Invoke();
        RunFrames(3);
    }
    static Platform::GameObject* Child(const Platform::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<Platform::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    template <class Popup>
    static Popup* Shown(const std::string& name) {
        return dynamic_cast<Popup*>(Dask::UI::UIManager::GetVisiblePopup(name));
    }
    // The reward popup a claim opens, closed by its button.
    void CloseRewards() {
        ASSERT_TRUE(RunUntil([] { return Shown<Game::UI::UIRewardPopup>("Rewards") != nullptr; }, 120));
        RunFrames(30);
        Shown<Game::UI::UIRewardPopup>("Rewards")->OnClosePopupClick();
        ASSERT_TRUE(RunUntil([] { return !Dask::UI::UIManager::GetVisiblePopup("Rewards"); }, 300));
    }

    int64_t seconds = kNoon;
    std::shared_ptr<Game::GameManager> gm;
};

TEST_F(DailyPopupsPlay, ADayOfQuestsDoneInTheLevelIsClaimedRowByRowWithTheMilestoneGems) {
    Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
    Platform::PlayerPrefs::SetString(DailyQuestController::kUnlockedKey, "True");
    BootToPlay();
    auto* quests = DailyQuestController::Find();
    ASSERT_NE(quests, nullptr);
    ASSERT_TRUE(quests->IsUnlocked()) << "a player who opened the quests gets today's list at level start";
    const auto list = quests->DailyQuests();
    ASSERT_GE(list.size(), 2u);
    const int milestone = gm->Config().DailyQuestMileStone;

    auto* screen = Platform::FindObjectOfType<Game::UI::GameScreenLayout>(true);
    ASSERT_NE(screen, nullptr);
    Tap(Child(screen->gameObject(), "DailyQuestBtn"));
    ASSERT_TRUE(RunUntil([] { return Shown<UIDailyQuestPopup>("DailyQuest") != nullptr; }, 120));
    auto* popup = Shown<UIDailyQuestPopup>("DailyQuest");
    RunFrames(30);
    ASSERT_EQ(popup->QuestRows().size(), list.size()) << "one row per quest of the day";

    int clover = gm->Model->Clover;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* row = popup->QuestRows()[i].Get();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->QuestData(), &quests->DailyQuests()[i]);
        EXPECT_TRUE(Child(row->gameObject(), "BtnGo")->activeSelf()) << "quest " << i << " to do";
        // The claim button of an unfinished quest is not even shown.
        EXPECT_FALSE(Child(row->gameObject(), "BtnClaim")->activeSelf());
        // Done in the level: each step as the level reports it, one more than needed.
        for (int step = 0; step <= list[i].QuestRecord.Amount; ++step)
            Game::LevelServices::DailyQuests->OnPlayerDoQuest(
                static_cast<Game::DailyQuestType>(list[i].QuestRecord.QuestId));
        RunFrames(2);
        // Two quests of one type: steps past the first's amount went on to the next one.
        if (row->QuestData()->QuestProgress < row->QuestData()->QuestRecord.Amount) continue;
        Tap(Child(row->gameObject(), "BtnClaim"));
        EXPECT_TRUE(quests->DailyQuests()[i].IsClaimed) << "quest " << i;
        EXPECT_TRUE(Child(row->gameObject(), "BtnCheck")->activeSelf()) << "the row shows the check";
        clover += list[i].QuestRecord.Token;
        EXPECT_EQ(gm->Model->Clover, clover) << "quest " << i << " pays its own clover";
        int claimed = 0;
        for (const auto& q : quests->DailyQuests()) claimed += q.IsClaimed;
        if (claimed == milestone) {
            EXPECT_EQ(gm->Model->Gem, gm->Config().DailyQuestGemReward)
                << "the claim that reaches the milestone";
            CloseRewards();
        } else if (claimed < milestone) {
            EXPECT_EQ(gm->Model->Gem, 0) << claimed << " claims, the milestone at " << milestone;
        }
        RunFrames(40);
    }
    if (static_cast<int>(list.size()) >= milestone) {
        EXPECT_EQ(gm->Model->Gem, gm->Config().DailyQuestGemReward) << "paid once";
    }

    // The next UTC day: opening the popup again draws a new list and rebuilds its rows.
    Dask::UI::UIManager::HidePopup("DailyQuest", true);
    RunFrames(30);
    seconds += kDay;
    Tap(Child(screen->gameObject(), "DailyQuestBtn"));
    ASSERT_TRUE(RunUntil([] { return Shown<UIDailyQuestPopup>("DailyQuest") != nullptr; }, 120));
    popup = Shown<UIDailyQuestPopup>("DailyQuest");
    ASSERT_EQ(popup->QuestRows().size(), quests->DailyQuests().size());
    for (std::size_t i = 0; i < popup->QuestRows().size(); ++i) {
        EXPECT_EQ(popup->QuestRows()[i].Get()->QuestData(), &quests->DailyQuests()[i]);
        EXPECT_FALSE(quests->DailyQuests()[i].IsClaimed);
    }
    EXPECT_FALSE(gm->Model->IsMilestoneRewardClaimed);
}

class AttendancePlay : public DailyPopupsPlay {
protected:
    DailyAttendanceManager* Attendance() const { return DailyAttendanceManager::Find(); }
    UIDailyAttendancePopup* WaitForPopup() {
        RunUntil([] { return Shown<UIDailyAttendancePopup>("DailyAttendancePopup") != nullptr; }, 600);
        RunFrames(30);
        return Shown<UIDailyAttendancePopup>("DailyAttendancePopup");
    }
    // The player is back the next day: the level starts as the play state starts it.
    void NextDay(int days = 1) {
        seconds += days * kDay;
        Attendance()->Initialize();
        Attendance()->ShowDailyAttendance();
    }
    Platform::GameObject* Button(UIDailyAttendancePopup* popup, const std::string& name) {
        return Child(popup->gameObject(), name);
    }
    // Looks of the week's rows: 'v' taken, '>' to take now, '.' later.
    static std::string Looks(UIDailyAttendancePopup* popup) {
        std::string out;
        for (const auto& row : popup->RewardList()) {
            auto* r = row.Get();
            out += !r ? '?' : r->IsClaimedLook() ? 'v' : r->IsSelectedLook() ? '>' : '.';
        }
        return out;
    }
    // What the row of today will pay, by type.
    std::map<Orl::OrlItemType, int> Today(UIDailyAttendancePopup* popup) const {
        std::map<Orl::OrlItemType, int> out;
        for (const auto& row : popup->RewardList())
            if (auto* r = row.Get();
                r && r->ItemRecord() && r->ItemRecord()->Day == Attendance()->DailyAttendanceRewardDay())
                for (const auto& item : r->Items()) out[item.Type] += item.Count;
        return out;
    }
    int SpeedBuff() const { return gm->Player.Buffs() ? gm->Player.Buffs()->GetRemainBuffTime() : 0; }
};

TEST_F(AttendancePlay, EightDaysWithAMissedOneAndADoubledClaim) {
    Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
    Platform::PlayerPrefs::SetInt("HotelProgress1", 30);
    BootToPlay();
    ASSERT_NE(Attendance(), nullptr);
    ASSERT_TRUE(Attendance()->IsUnlocked());

    // Day 1: the popup opens by itself at the first start.
    auto* popup = WaitForPopup();
    ASSERT_NE(popup, nullptr) << "a day to claim opens the popup at start";
    EXPECT_EQ(Attendance()->DailyAttendanceRewardDay(), 1);
    EXPECT_EQ(Looks(popup), ">......");
    for (int day = 1; day <= 5; ++day) {
        if (day > 1) {
            NextDay();
            popup = WaitForPopup();
            ASSERT_NE(popup, nullptr) << "day " << day;
        }
        EXPECT_EQ(Attendance()->DailyAttendanceRewardDay(), day);
        EXPECT_EQ(Looks(popup), std::string(day - 1, 'v') + ">" + std::string(7 - day, '.')) << "day " << day;
        auto pay = Today(popup);
        const int gems = gm->Model->Gem, clover = gm->Model->Clover, cash = gm->Model->MoorvaleCash();
        const int buff = SpeedBuff();
        const bool doubled = day == 3;
        if (doubled) {
            auto* ads = Game::Services::AdsManager::Instance();
            ASSERT_NE(ads, nullptr);
            // The network's ads played by hand, for this claim only.
            TestDoubles::ScriptedAdAdapter network;
            auto* before = ads->adapter;
            network.Into(ads);
            // No video ready: an alert, and nothing claimed.
            Tap(Button(popup, "BtnClaimX2"));
            RunFrames(90);
            EXPECT_FALSE(Attendance()->DailyAttendanceRewardClaimed());
            EXPECT_NE(Shown<UIDailyAttendancePopup>("DailyAttendancePopup"), nullptr) << "still open";
            network.player = [](Game::Services::AdsType, std::function<void()> rewarded) { rewarded(); };
            Tap(Button(popup, "BtnClaimX2"));
            ads->adapter = before;
            for (auto& [type, count] : pay) count *= 2;
        } else {
            Tap(Button(popup, "BtnClaim"));
        }
        ASSERT_TRUE(Attendance()->DailyAttendanceRewardClaimed()) << "day " << day;
        EXPECT_EQ(Attendance()->DailyAttendanceMilestone(), day);
        // The milestone of 5 claims pays its gift box on the fifth.
        const auto* gift = Game::Progression::DailyAttendanceManager::GetMilstone(0);
        ASSERT_NE(gift, nullptr);
        const int giftGems = day == gift->Milestones ? gift->Gem : 0;
        const int giftClover = day == gift->Milestones ? gift->Token : 0;
        const int giftCash = day == gift->Milestones ? gift->GetCashAmount() : 0;
        EXPECT_EQ(gm->Model->Gem - gems, pay[Orl::OrlItemType::Gem] + giftGems) << "day " << day;
        EXPECT_EQ(gm->Model->Clover - clover, pay[Orl::OrlItemType::Clover] + giftClover) << "day " << day;
        EXPECT_EQ(gm->Model->MoorvaleCash() - cash, pay[Orl::OrlItemType::Cash] + giftCash) << "day " << day;
        // The buff's seconds once (twice for the video), give or take the seconds the claim took.
        EXPECT_NEAR(SpeedBuff() - buff, pay[Orl::OrlItemType::Mount], 2) << "day " << day;
        if (day == gift->Milestones) {
            ASSERT_NE(popup->Milestone(), nullptr);
            EXPECT_TRUE(popup->Milestone()->MilestoneList()[0].Get()->IsClaimedLook());
            EXPECT_TRUE(Attendance()->IsMilestoneClaimed(gift->Milestones));
        }
        CloseRewards();
        // The same day again: the buttons claim nothing more.
        Attendance()->ShowDailyAttendance();
        RunFrames(60);
        EXPECT_EQ(Shown<UIDailyAttendancePopup>("DailyAttendancePopup"), nullptr)
            << "a claimed day does not open the popup";
    }
    EXPECT_GT(Today(popup).size(), 0u);

    // The game screen's button opens the popup whenever the player asks, its dot off once the day
    // is claimed and back on when the next day waits.
    auto* screen = Platform::FindObjectOfType<Game::UI::GameScreenLayout>(true);
    ASSERT_NE(screen, nullptr);
    auto* button = Child(screen->gameObject(), "DailyAttendanceBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Child(button, "Badge")->activeSelf());
    Tap(button);
    popup = WaitForPopup();
    ASSERT_NE(popup, nullptr) << "the button opens the popup";
    EXPECT_EQ(Looks(popup), "vvvvv..");
    popup->Hide(true);
    RunFrames(30);

    // Day 6 comes and goes unclaimed; on day 7 the week starts over, the cycle's count kept.
    NextDay();
    popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Attendance()->DailyAttendanceRewardDay(), 6);
    EXPECT_TRUE(Child(button, "Badge")->activeSelf()) << "a day to claim";
    popup->Hide(true);
    RunFrames(30);
    NextDay();
    popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Attendance()->DailyAttendanceRewardDay(), 1) << "a missed day: back to day 1";
    EXPECT_EQ(Attendance()->DailyAttendanceWeekIndex(), 0);
    EXPECT_EQ(Attendance()->DailyAttendanceMilestone(), 5);
    EXPECT_EQ(Looks(popup), ">......");
    EXPECT_TRUE(popup->Milestone()->MilestoneList()[0].Get()->IsClaimedLook())
        << "the cycle's box stays paid";

    // Day 8: claimed as day 1 of the new week.
    Tap(Button(popup, "BtnClaim"));
    EXPECT_TRUE(Attendance()->DailyAttendanceRewardClaimed());
    EXPECT_EQ(Attendance()->DailyAttendanceMilestone(), 6);
    CloseRewards();
}

TEST_F(AttendancePlay, ASecondLevelStartLeavesOneCountdownToTurnTheDay) {
    Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":2})");
    BootToPlay();
    auto* popup = WaitForPopup();
    ASSERT_NE(popup, nullptr) << "any world but the first opens attendance at once";
    Tap(Button(popup, "BtnClaim"));
    CloseRewards();
    // Two level starts on the same day: two countdowns would each turn the day over and open the
    // popup.
    Attendance()->Initialize();
    Attendance()->Initialize();
    int shows = 0;
    auto* ui = Dask::UI::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    const auto previous = ui->OnManagerShowPopup();
    ui->OnManagerShowPopup([&shows, previous](const std::string& name) {
        if (previous) previous(name);
        if (name == "DailyAttendancePopup") ++shows;
    });
    seconds += kDay;
    RunFrames(240);
    ui->OnManagerShowPopup(previous);
    EXPECT_EQ(Attendance()->DailyAttendanceRewardDay(), 2);
    EXPECT_EQ(shows, 1);
}

// A taken day keeps its title and amounts readable: its tick and its word sit clear of both.
TEST_F(AttendancePlay, ATakenDaysMarkCoversNeitherItsTitleNorItsAmounts) {
    Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":2})");
    BootToPlay();
    auto* popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    Tap(Button(popup, "BtnClaim"));
    CloseRewards();
    NextDay();
    popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    auto* day1 = popup->RewardList()[0].Get();
    ASSERT_TRUE(day1 && day1->IsClaimedLook());
    struct Box {
        float minX, minY, maxX, maxY;
    };
    auto box = [](const Platform::GameObject* o) {
        Platform::Vector3 c[4];
        static_cast<const Platform::UI::RectTransform*>(o->transform())->GetWorldCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    auto meet = [](Box a, Box b) {
        return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
    };
    auto* card = day1->gameObject();
    std::vector<std::pair<std::string, Box>> shown{{"the title", box(Child(card, "Day"))}};
    for (auto* t : Child(card, "Rewards")->GetComponentsInChildren<Platform::Transform>(false))
        if (t->gameObject()->name() == "Amount" || t->gameObject()->name() == "Icon")
            shown.emplace_back("a reward's " + t->gameObject()->name(), box(t->gameObject()));
    ASSERT_GT(shown.size(), 1u) << "the day pays something";
    for (const char* mark : {"Check", "Label"}) {
        auto* o = Child(card, mark);
        ASSERT_TRUE(o && o->activeInHierarchy()) << mark;
        for (const auto& [what, b] : shown) EXPECT_FALSE(meet(box(o), b)) << mark << " covers " << what;
    }
}

}  // namespace
