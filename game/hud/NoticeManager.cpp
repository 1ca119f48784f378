/*
 * Keeps the last value raised for each notice and passes it to the badges registered for it. Init
 * hooks the level's checks to the game manager's events and then runs them once; a check turns
 * game state into a TriggerEvent call, which stores the value and calls the listeners. A badge
 * that registers later gets the stored value at once, so badges and level may start in either
 * order. Release detaches the checks but leaves listeners and cached values in place.
 */
#include "game/hud/NoticeManager.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/progression/DailyQuestController.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/ShopIAPController.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(NoticeManager);

void NoticeManager::TriggerEvent(Notice notice, int value) {
    auto& list = eventControllers[notice];
    // Stored before the walk, so a handler that asks IsNoticeEnable about this notice already sees
    // the new value.
    cachedValue[notice] = value;
    // A copy: a handler that removes itself (a badge closing its screen) must not shift the walk.
    const std::vector<Listener> listeners = list;
    for (const auto& listener : listeners)
        if (listener) listener(notice, value);
}

void NoticeManager::RegisterNotice(Notice notice, const Listener& action) {
    auto& list = eventControllers[notice];
    // Registering an equal delegate again does nothing, not even the replay below, so one
    // UnregisterNotice is enough to remove it.
    if (std::find(list.begin(), list.end(), action) != list.end()) return;
    list.push_back(action);
    // Replays the last value to a badge that arrives after the event. A notice that was never
    // raised has no entry, and then nothing is called.
    if (auto it = cachedValue.find(notice); it != cachedValue.end() && action) action(notice, it->second);
}

void NoticeManager::UnregisterNotice(Notice notice, const Listener& action) {
    auto it = eventControllers.find(notice);
    if (it == eventControllers.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), action); at != list.end()) list.erase(at);
}

bool NoticeManager::IsNoticeEnable(Notice notice) const {
    auto it = cachedValue.find(notice);
    return it != cachedValue.end() && it->second > 0;
}

std::string NoticeManager::GetNoticeText(NoticeIconType iconType) {
    switch (iconType) {
        case NoticeIconType::New:
            return "N";
        case NoticeIconType::Warn:
            return "!";
    }
    return {};
}

void NoticeManager::Init() {
    Init(_gameManager);
}

void NoticeManager::Init(Game::GameManager* gameManager) {
    // Must come before the pointer is replaced, because it detaches from the manager held until
    // now. It also keeps a repeated Init from subscribing twice.
    Unsubscribe();
    _gameManager = gameManager;
    if (_gameManager) {
        _gameManager->EventChangeClover() += {this, &NoticeManager::OnCloverChanged};
        _gameManager->EventDailyQuestProgressChanged() += {this, &NoticeManager::CheckQuest};
        _gameManager->EventFundRewardChanged() += {this, &NoticeManager::OnFundChanged};
        _gameManager->LEVEL_CHANGED() += {this, &NoticeManager::OnFundChanged};
        // Progress matters only while the daily offers are still locked; when they are unlocked at
        // the level start, CheckDailyDeals below covers them.
        if (!_gameManager->CheckUnlockDailyShopOfferCondition())
            _gameManager->PROGRESS_CHANGED() += {this, &NoticeManager::OnProgressChanged};
    }
    CheckSkillTree();
    // Runs even with a null manager, as does CheckFund, since neither reads it; the skill tree and
    // daily deals checks return early in that case.
    CheckQuest();
    CheckFund();
    CheckDailyDeals();
}

void NoticeManager::CheckDailyDeals() {
    // Once, at the level start: the deals wait when none was taken today and they are unlocked.
    auto* shop = Game::Shop::ShopIAPController::IsInstanceValid() ? Game::Shop::ShopIAPController::Instance()
                                                                  : nullptr;
    if (!_gameManager || !shop) return;
    if (!shop->UserGetDailyShopOfferOnce() && _gameManager->CheckUnlockDailyShopOfferCondition())
        TriggerEvent(Notice::ShopRefreshDaily, 1);
}

void NoticeManager::Release() {
    // Goes first, since Unsubscribe does nothing once the pointer is null.
    Unsubscribe();
    _gameManager = nullptr;
}

void NoticeManager::RecheckSkillTreeUpgradable() {
    CheckSkillTree();
}

void NoticeManager::CheckSkillTree() {
    if (!_gameManager) return;
    // The badge depends on the price of the next level: with level 4 stored, the record of level 5
    // is read and its RequirementPoint is the clover needed.
    const int next = _gameManager->Model->LoadSkillTreeLvl() + 1;
    const auto* record = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(next);
    // At the highest level nothing is raised: the badge keeps what it showed.
    if (!record) return;
    const Orl::OrlItem clover(Orl::OrlItemType::Clover, record->RequirementPoint);
    TriggerEvent(Notice::SkillTreeUpgradable, _gameManager->IsEnoughResource(clover));
}

void NoticeManager::CheckQuest() {
    TriggerEvent(Notice::DailyQuestClaim, Game::Progression::DailyQuestController::AnyClaimable());
}

void NoticeManager::CheckFund() {
    auto* fund = Game::Shop::MoorvaleFundController::IsInstanceValid()
                     ? Game::Shop::MoorvaleFundController::Instance()
                     : nullptr;
    // A fund that is not there is locked, and a locked fund has nothing to claim.
    TriggerEvent(Notice::FundRewardChange, fund && fund->CheckAllRewardClaimed());
}

void NoticeManager::OnProgressChanged(int) {
    auto* shop = Game::Shop::ShopIAPController::IsInstanceValid() ? Game::Shop::ShopIAPController::Instance()
                                                                  : nullptr;
    // Without a shop this raises 0 and turns the badge off, whereas CheckDailyDeals leaves the
    // badge as it was.
    TriggerEvent(Notice::ShopRefreshDaily, shop && shop->CheckRefreshDailyShopOffer());
}

void NoticeManager::Unsubscribe() {
    if (!_gameManager) return;
    _gameManager->EventChangeClover() -= {this, &NoticeManager::OnCloverChanged};
    _gameManager->EventDailyQuestProgressChanged() -= {this, &NoticeManager::CheckQuest};
    _gameManager->EventFundRewardChanged() -= {this, &NoticeManager::OnFundChanged};
    _gameManager->LEVEL_CHANGED() -= {this, &NoticeManager::OnFundChanged};
    _gameManager->PROGRESS_CHANGED() -= {this, &NoticeManager::OnProgressChanged};
}

void NoticeManager::OnDestroy() {
    _gameManager = nullptr;
    ManualSingletonMono::OnDestroy();
}

}  // namespace Game::UI
