// The day's quests on a scripted UTC clock: the list turns over at midnight whatever the hour it
// was drawn, an action counts toward the first unfinished quest of its type and never past its
// amount, a claim pays the very entry it names once and only when it is complete, the milestone's
// gems are paid once per list, and the time left in the day reads as the popup shows it.
#include <gtest/gtest.h>

#include <memory>

#include "game/progression/DailyQuestController.h"
#include "game/progression/UIDailyQuestPopup.h"
#include "platform/text/Localization.h"
#include "tests/game/progression/DailyFeatureSupport.h"

namespace {

using namespace DailyFeatureTest;
using Game::DailyQuestType;
using Game::Progression::DailyQuestController;
using Data = Orl::Config::DailyQuestData;

// The quest's id is the number of its type, and the token is also put into the description, so two
// quests of one type still differ in their text. The hotel is world 1's, the same world as the
// fixture's saved player.
Data Quest(DailyQuestType type, int amount, int token, int progress = 0, bool claimed = false) {
    Orl::Config::DailyQuestRecord record;
    record.QuestId = static_cast<int>(type);
    record.Description = "quest" + std::to_string(record.QuestId) + "_" + std::to_string(token);
    record.Amount = amount;
    record.Token = token;
    record.Hotel = "Hotel1";
    return Data(record, claimed, progress);
}

// Runs the controller from ten in the morning of a fixed day. Tests either write the stored moment
// themselves or use Today to start with a known list.
class DailyQuestTest : public DailyFeatureFixture<DailyQuestController> {
protected:
    DailyQuestTest() : DailyFeatureFixture(kMonday + 10 * kHour) {}
    void SetUp() override {
        DailyFeatureFixture::SetUp();
        quests = manager;
    }
    // The feature open for this player and today's list as given.
    void Today(std::vector<Data> list) {
        // The order matters. The feature is opened, the list saved and its moment stamped with the
        // current time before Load and Initialize run. A list stamped as drawn today is not due,
        // so Initialize keeps it instead of drawing another.
        quests->SetIsDailyQuestUnlocked(true);
        gm->Model->SaveDailyQuest(list);
        Platform::PlayerPrefs::SetString(DailyQuestController::kRefreshMomentKey, std::to_string(seconds));
        quests->Load();
        quests->Initialize();
        // Guards the tests that index into the list: a newly drawn list of another size would stop
        // here.
        ASSERT_EQ(quests->DailyQuests().size(), list.size());
    }
    std::vector<int> Progress() const {
        std::vector<int> out;
        for (const auto& q : quests->DailyQuests()) out.push_back(q.QuestProgress);
        return out;
    }

    DailyQuestController* quests = nullptr;
};

TEST_F(DailyQuestTest, TheListTurnsOverAtUtcMidnightWhateverTheHourItWasDrawnAt) {
    struct Case {
        int64_t drawn, now;
        bool due;
    } cases[] = {
        {kMonday + 23 * 3600 + 50 * 60, kMonday + kDay, true},  // ten minutes before midnight
        {kMonday + 23 * 3600 + 50 * 60, kMonday + kDay - 1, false},
        {kMonday + 10 * 60, kMonday + kDay - 1, false},  // ten past: the whole day to go
        {kMonday + 10 * 60, kMonday + kDay, true},
        {0, kMonday, true},  // never drawn
    };
    // What counts is the UTC date, not the hours passed. A list drawn at 23:50 is due ten minutes
    // later, while one drawn at 00:10 is still good after almost 24 hours.
    for (const auto& c : cases) {
        Platform::PlayerPrefs::SetString(DailyQuestController::kRefreshMomentKey, std::to_string(c.drawn));
        // Load takes the stored moment afresh for each case, so the cases don't depend on one
        // another.
        quests->Load();
        seconds = c.now;
        EXPECT_EQ(quests->CheckDailyQuestRefreshable(), c.due) << "drawn " << c.drawn << ", now " << c.now;
    }
}

TEST_F(DailyQuestTest, AFreshPlayersFirstInitializeDrawsTheDaysListAndKeepsIt) {
    quests->Load();
    // While the feature is locked, Initialize draws nothing. The same call after unlocking makes
    // the first list.
    quests->Initialize();
    EXPECT_FALSE(quests->IsUnlocked()) << "the feature is not open yet";
    EXPECT_TRUE(quests->DailyQuests().empty());

    quests->SetIsDailyQuestUnlocked(true);
    quests->Initialize();
    EXPECT_TRUE(quests->IsUnlocked());
    ASSERT_FALSE(quests->DailyQuests().empty());
    // The configured number is an upper limit, so the test accepts a shorter list but not an empty
    // one.
    EXPECT_LE(quests->DailyQuests().size(), static_cast<std::size_t>(config.NumberQuestPerDay));
    for (std::size_t i = 0; i < quests->DailyQuests().size(); ++i)
        EXPECT_EQ(Orl::Config::ConfigDailyQuest::GetHotelIndex(quests->DailyQuests()[i].QuestRecord.Hotel), 1)
            << "world 1 draws world 1's rows only";
    // Drawing stamps the moment, and this stamp is what lets a second run on the same day keep the
    // list.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(DailyQuestController::kRefreshMomentKey),
              std::to_string(seconds));

    // The same day, another run: the saved list comes back as it was, progress included.
    quests->DailyQuestProgress(&quests->DailyQuests()[0]);
    // This is a copy, so the comparison below uses the state at this moment and not a list that
    // could still change.
    const auto kept = quests->DailyQuests();
    // A second controller on the same storage stands for a restart of the game. It has to get its
    // list from what was saved.
    auto* again = Platform::GameObject::Create("Again")->AddComponent<DailyQuestController>();
    again->Load();
    again->Initialize();
    ASSERT_EQ(again->DailyQuests().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(again->DailyQuests()[i].QuestRecord.QuestId, kept[i].QuestRecord.QuestId);
        EXPECT_EQ(again->DailyQuests()[i].QuestProgress, kept[i].QuestProgress);
    }
}

TEST_F(DailyQuestTest, AnActionCountsTowardTheFirstUnfinishedQuestOfItsTypeUpToItsAmount) {
    Today({Quest(DailyQuestType::QClean, 2, 1), Quest(DailyQuestType::QRefill, 3, 2),
           Quest(DailyQuestType::QClean, 3, 3)});
    int events = 0;
    auto count = [&events](DailyQuestController*, Data*) { ++events; };
    quests->OnProgressChanged() += count;
    // Seven actions meet room for five: two fill the first cleaning quest and three fill the last
    // one. The remaining two change nothing and raise no event.
    for (int i = 0; i < 7; ++i) quests->OnPlayerDoQuest(DailyQuestType::QClean);
    EXPECT_EQ(Progress(), (std::vector<int>{2, 0, 3})) << "the first fills, then the next of its type";
    EXPECT_EQ(events, 5) << "one change per step taken; none once every quest of the type is done";
    quests->OnPlayerDoQuest(DailyQuestType::QVIP);
    EXPECT_EQ(Progress(), (std::vector<int>{2, 0, 3})) << "a type nobody asks for counts for nothing";
    // The handler refers to the local counter, so it is removed before that counter goes out of
    // scope.
    quests->OnProgressChanged() -= count;

    const auto saved = gm->Model->LoadDailyQuest();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[2].QuestProgress, 3) << "every step is saved";
}

TEST_F(DailyQuestTest, AClaimPaysTheEntryItNamesOnceAndOnlyWhenItIsComplete) {
    // Two quests of one type: the second is done, the first is not.
    Today({Quest(DailyQuestType::QRequest, 3, 1, 1), Quest(DailyQuestType::QRequest, 2, 4, 2)});
    auto& list = quests->DailyQuests();
    // The second quest stands at 2 of 2, which is enough for the list to be claimable although the
    // first is only at 1 of 3.
    EXPECT_TRUE(quests->CheckQuestIsClaimable());

    EXPECT_FALSE(quests->DailyQuestClaim(&list[0])) << "an unfinished quest pays nothing";
    EXPECT_EQ(gm->Model->Clover, 0);
    EXPECT_FALSE(list[0].IsClaimed);

    // The claim goes by the entry passed in, not by its type. A search by type would have found
    // the unfinished first quest.
    EXPECT_TRUE(quests->DailyQuestClaim(&list[1]));
    EXPECT_TRUE(list[1].IsClaimed) << "the named entry is the one claimed";
    EXPECT_FALSE(list[0].IsClaimed);
    EXPECT_EQ(gm->Model->Clover, 4) << "its own clover";
    EXPECT_FALSE(quests->CheckQuestIsClaimable());

    EXPECT_FALSE(quests->DailyQuestClaim(&list[1])) << "a second claim of the same quest";
    // The copy matches the list's entry in all but the claimed mark, which is cleared. Its refusal
    // shows that equal contents are not enough: the pointer must name an entry of the list.
    Data stranger = list[1];
    stranger.IsClaimed = false;
    EXPECT_FALSE(quests->DailyQuestClaim(&stranger)) << "an entry that is not in today's list";
    EXPECT_EQ(gm->Model->Clover, 4);
    EXPECT_TRUE((*gm->Model->LoadDailyQuest())[1].IsClaimed) << "the claim is saved";
}

TEST_F(DailyQuestTest, TheMilestoneGemsArePaidOncePerList) {
    // Two claims are needed for seven gems. The list has a third quest so that a claim past the
    // milestone can be tried as well.
    config.DailyQuestMileStone = 2;
    config.DailyQuestGemReward = 7;
    Today({Quest(DailyQuestType::QClean, 1, 1, 1), Quest(DailyQuestType::QRefill, 1, 2, 1),
           Quest(DailyQuestType::QVIP, 1, 3)});
    auto& list = quests->DailyQuests();
    quests->DailyQuestClaim(&list[0]);
    // Asking for the popup too early is harmless: with one claim of two, no gems are paid.
    quests->ShowDailyQuestMilestoneRewardPopup();
    EXPECT_EQ(gm->Model->Gem, 0) << "one claim of the two needed";
    quests->DailyQuestClaim(&list[1]);
    quests->ShowDailyQuestMilestoneRewardPopup();
    EXPECT_EQ(gm->Model->Gem, 7);
    EXPECT_TRUE(gm->Model->IsMilestoneRewardClaimed);
    // The third quest starts at 0 of 1, so it needs this action before it can be claimed.
    quests->OnPlayerDoQuest(DailyQuestType::QVIP);
    quests->DailyQuestClaim(&list[2]);
    quests->ShowDailyQuestMilestoneRewardPopup();
    EXPECT_EQ(gm->Model->Gem, 7) << "more claims the same day pay no more";

    // The next day's list opens the milestone again.
    seconds += kDay;
    ASSERT_TRUE(quests->CheckDailyQuestRefreshable());
    // The refresh clears the paid mark along with the old list. Entries held from before it must
    // not be used afterwards.
    ASSERT_TRUE(quests->RefreshDailyQuest());
    EXPECT_FALSE(gm->Model->IsMilestoneRewardClaimed);
}

TEST_F(DailyQuestTest, TheTimeLeftIsCountedToTheDaysLastSecond) {
    struct Case {
        int64_t at;
        int64_t left;
        const char* shown;
    } cases[] = {
        {kMonday, kDay - 1, "23:59"},
        {kMonday + kDay - 3 * 3600 - 5 * 60 - 59 - 1, 3 * 3600 + 5 * 60 + 59, "03:05"},
        {kMonday + kDay - 30, 29, "00:00"},
        {kMonday + kDay - 1, 0, "00:00"},
    };
    for (const auto& c : cases) {
        seconds = c.at;
        // The count runs to 23:59:59, one second short of midnight, so thirty seconds before
        // midnight leave 29. The text drops the seconds: 11159 seconds are 3 hours, 5 minutes and
        // 59 seconds, shown as 03:05.
        EXPECT_EQ(quests->GetSecsUntilRefresh(), c.left) << c.at;
        EXPECT_EQ(Game::Progression::UIDailyQuestPopup::TimerText(quests->GetSecsUntilRefresh()), c.shown);
    }
}

TEST_F(DailyQuestTest, QuestTextsTakeTheirAmountWhereTheyCountOne) {
    // Texts already loaded are dropped first, so the result depends only on the tables and the
    // language set here.
    Platform::Localization::ResetForTests();
    ASSERT_TRUE(Platform::Localization::LoadFromContent());
    Platform::Localization::SetLanguage("en");
    EXPECT_EQ(DailyQuestController::GetQuestDescription(4, 5), "Clean 5 rooms");
    // An amount is passed here too, but this text has no place for it. An id without a text gives
    // a fixed message rather than an empty string.
    EXPECT_EQ(DailyQuestController::GetQuestDescription(8, 1), "Welcome the VIP guest");
    EXPECT_EQ(DailyQuestController::GetQuestDescription(9999, 1), "Cannot localize");
    Platform::Localization::ResetForTests();
}

}  // namespace
