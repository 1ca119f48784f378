/*
 * Holds the day's quests in one vector and hands out pointers into it, so an entry is known by its
 * address and not by its values. Initialize fills the vector from the level's model and draws
 * again when needed; reports then raise progress, a claim turns a full entry into clover, and the
 * milestone counts the claimed ones. Progress, claims and draws are saved before listeners hear of
 * them.
 */
#include "game/progression/DailyQuestController.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/hud/NoticeManager.h"
#include "game/states/GamePlayState.h"
#include "game/ui/UIRewardPopup.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game::Progression {

REGISTER_COMPONENT(DailyQuestController);

// These strings are the keys of the two stored values, so changing one would leave what is already
// saved under the old key unread.
const std::string DailyQuestController::kUnlockedKey = "IsDailyQuestUnlocked";
const std::string DailyQuestController::kRefreshMomentKey = "AnalyticsCountService._dailyQuestRefreshMoment";

using Dask::Utils::DateUtils;

std::shared_ptr<Game::GameManager> DailyQuestController::Level() {
    // Gives null once the level is gone, so callers test the result; while they hold it, the level
    // stays alive.
    return Game::States::GamePlayState::gameManager.lock();
}

void DailyQuestController::Load() {
    _dailyQuestRefreshMoment.Load();
    _isDailyQuestUnlocked.Load();
}

void DailyQuestController::Initialize() {
    _isDailyQuestUnlocked.Load();
    if (!_isDailyQuestUnlocked.Value()) return;
    auto gm = Level();
    if (gm && gm->Model) {
        auto saved = gm->Model->LoadDailyQuest();
        // With no saved list the vector becomes empty, which leads to a draw below. Listeners are
        // told here already, so they hear twice when a draw follows.
        _dailyQuests = saved ? std::move(*saved) : std::vector<DailyQuestData>{};
        _onListChanged.Invoke(this);
    }
    if (CheckDailyQuestRefreshable()) RefreshDailyQuest();
    // Covers an empty list on a day that was already drawn. After a successful draw above the list
    // has entries and this does nothing.
    if (_dailyQuests.empty()) RefreshDailyQuest();
    _isUnlocked = true;
}

bool DailyQuestController::CheckDailyQuestRefreshable() const {
    const int64_t drawn = _dailyQuestRefreshMoment.Value();
    // Whole days are compared, not elapsed time: a draw at second 86399 (day 0) is out of date at
    // 86400 (day 1), while one at 86400 still holds at 172799.
    return DateUtils::SecondsToUtcDay(drawn) < DateUtils::SecondsToUtcDay(DateUtils::UtcSecondNow());
}

bool DailyQuestController::RefreshDailyQuest() {
    auto gm = Level();
    if (!gm || !gm->Model) return false;
    const auto picks =
        Orl::Config::ConfigManager::ConfigDailyQuest.GetRandomDailyQuestList(gm->Config(), gm->Model->Hotel);
    // Tested before anything is cleared. The draw moment also stays as it was, so an out-of-date
    // list is still refreshable at the next check.
    if (picks.empty()) {
        Game::Log::Warning("[DailyQuestController] today's draw came back empty; the old list stays");
        return false;
    }
    _dailyQuests.clear();
    for (const auto* record : picks) _dailyQuests.emplace_back(*record, false, 0);
    SaveList();
    // A new list starts with its milestone unclaimed; a flag left from the list before would block
    // the gems.
    gm->UpdateDailyQuestMilestoneClaim(false);
    _dailyQuestRefreshMoment.SetValue(DateUtils::UtcSecondNow());
    _onListChanged.Invoke(this);
    return true;
}

void DailyQuestController::OnPlayerDoQuest(Game::DailyQuestType questType) {
    // A finished quest of the type leaves the step to the next one of the same type.
    const int id = static_cast<int>(questType);
    // The loop needs a reference: DailyQuestProgress looks the entry up by address and would
    // ignore a copy.
    for (auto& quest : _dailyQuests)
        if (quest.QuestRecord.QuestId == id && !quest.IsClaimed &&
            quest.QuestProgress < quest.QuestRecord.Amount) {
            DailyQuestProgress(&quest);
            return;
        }
}

bool DailyQuestController::Contains(const DailyQuestData* quest) const {
    return quest && std::any_of(_dailyQuests.begin(), _dailyQuests.end(),
                                [quest](const DailyQuestData& d) { return &d == quest; });
}

void DailyQuestController::DailyQuestProgress(DailyQuestData* quest) {
    if (!Contains(quest)) return;
    // Stopping at the amount matters because a claim asks for equality: with an amount of 3,
    // progress goes 2, 3 and stays 3. The save and the events below run even when no step was
    // taken.
    if (!quest->IsClaimed && quest->QuestProgress < quest->QuestRecord.Amount) ++quest->QuestProgress;
    SaveList();
    if (auto gm = Level()) gm->FireDailyQuestProgressChange();
    _onProgressChanged.Invoke(this, quest);
}

bool DailyQuestController::DailyQuestClaim(DailyQuestData* quest) {
    if (!Contains(quest)) return false;
    if (quest->IsClaimed || quest->QuestProgress != quest->QuestRecord.Amount) {
        Game::Log::Warning("[DailyQuestController] quest " + std::to_string(quest->QuestRecord.QuestId) +
                           (quest->IsClaimed ? " was already claimed" : " is not finished"));
        return false;
    }
    auto gm = Level();
    // Without a level nobody can pay, so the quest is left unclaimed and can be claimed later.
    if (!gm) return false;
    // Recorded before the grant: a claim is paid once, whatever the grant does.
    quest->IsClaimed = true;
    SaveList();
    gm->AddAResource(Orl::OrlItem(Orl::OrlItemType::Clover, quest->QuestRecord.Token),
                     Orl::ResourceSource::DailyQuestClover, Orl::ResourceCategory::Reward,
                     Orl::Booster::None);
    Brisko::Analytics::AnalyticsManager::LogEvent("daily_quest_claim", {{"id", quest->QuestRecord.QuestId}});
    _onProgressChanged.Invoke(this, quest);
    if (auto* notices =
            Game::UI::NoticeManager::IsInstanceValid() ? Game::UI::NoticeManager::Instance() : nullptr)
        notices->TriggerEvent(Game::UI::Notice::DailyQuestClaim, 0);
    return true;
}

void DailyQuestController::ShowDailyQuestMilestoneRewardPopup() {
    if (_dailyQuests.empty()) return;
    // Finished quests that are not yet claimed do not count toward the milestone.
    const int claimed = static_cast<int>(
        std::count_if(_dailyQuests.begin(), _dailyQuests.end(), [](const auto& q) { return q.IsClaimed; }));
    Game::Web3::SEIWalletManager::Report(Orl::Config::QuestProp::CompleteDailyQuest, claimed);
    auto gm = Level();
    if (!gm || !gm->Model) return;
    // With a milestone of 3, two claimed quests stop here and the third lets the gems through. The
    // wallet report above has gone out either way.
    if (gm->Model->IsMilestoneRewardClaimed || claimed < gm->Config().DailyQuestMileStone) return;
    const Orl::OrlItem gems(Orl::OrlItemType::Gem, gm->Config().DailyQuestGemReward);
    gm->AddAResource(gems, Orl::ResourceSource::DailyQuestGem, Orl::ResourceCategory::Reward,
                     Orl::Booster::None);
    gm->UpdateDailyQuestMilestoneClaim(true);
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems = {gems};
    Dask::UI::UIManager::ShowPopup("Rewards", param);
}

int64_t DailyQuestController::GetSecsUntilRefresh() const {
    const int64_t now = DateUtils::UtcSecondNow();
    // At second 100000 the day number is 1, its last second is 86400 + 86399 = 172799, and 72799
    // seconds remain.
    const int64_t lastSecond = DateUtils::SecondsToUtcDay(now) * 86400 + 86399;
    return lastSecond - now;
}

std::string DailyQuestController::GetQuestDescription(int questType, int questAmount) {
    // The empty first entry lets the quest type index the table directly. The switch below admits
    // 1 to 12 only, so a new type needs both a key here and a case there.
    static const char* const kKeys[] = {"",
                                        "txtQTransport",
                                        "txtQRefillAds",
                                        "txtQRefill",
                                        "txtQClean",
                                        "txtQRequest",
                                        "txtQRefillSaunaAds",
                                        "txtQRefillSauna",
                                        "txtQVIP",
                                        "txtQRefillTeaAds",
                                        "txtQRefillTea",
                                        "txtQRefillTowel",
                                        "txtQServeFood"};
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    // The first group passes the amount on to its text; the second group has its text fetched
    // without one.
    switch (questType) {
        case 3:
        case 4:
        case 5:
        case 7:
        case 10:
        case 11:
        case 12:
            return TextLocalizer::GetString(kKeys[questType], LocalizationCategory::DailyQuest, questAmount);
        case 1:
        case 2:
        case 6:
        case 8:
        case 9:
            return TextLocalizer::GetString(kKeys[questType], LocalizationCategory::DailyQuest);
        default:
            return "Cannot localize";
    }
}

bool DailyQuestController::CheckQuestIsClaimable() const {
    // The same condition DailyQuestClaim accepts; an empty list gives false.
    return std::any_of(_dailyQuests.begin(), _dailyQuests.end(), [](const DailyQuestData& q) {
        return !q.IsClaimed && q.QuestProgress == q.QuestRecord.Amount;
    });
}

void DailyQuestController::SaveList() {
    // Without a level or model nothing is written and the change lives only in memory.
    if (auto gm = Level(); gm && gm->Model) gm->Model->SaveDailyQuest(_dailyQuests);
}

}  // namespace Game::Progression
