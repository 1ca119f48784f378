/*
 * Runs a world's chain of goals as a saved list plus a saved position in it. Initialize ties both
 * to the level in play and shows the current goal on the card. Reports from the level, at once or
 * after a delay, raise the progress of the matching entry; QuestClaim then pays and SetNextQuest
 * moves the position on. The text, the icon and the camera target are chosen by the position,
 * which is read as a quest type.
 */
#include "game/progression/OnboardingQuestController.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/progression/UIOnboardingQuestPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game::Progression {

REGISTER_COMPONENT(OnboardingQuestController);

using Type = OnBoardingQuestType;

void OnboardingQuestSpriteData::VisitFields(Platform::FieldVisitor& v) {
    v.Field("QuestType", QuestType).Field("QuestSprite", QuestSprite);
}

void OnboardingQuestController::VisitFields(Platform::FieldVisitor& v) {
    ManualSingletonMono::VisitFields(v);
    v.Field("_questSpriteList", _questSpriteList).Field("uiOnboardingQuest", uiOnboardingQuest);
}

void OnboardingQuestController::OnDestroy() {
    // Cancelled before the base class tears down, so that delayed reports are told to stop while
    // this object is still whole.
    _level.Cancel();
    ManualSingletonMono::OnDestroy();
}

UIOnboardingQuestPopup* OnboardingQuestController::Card() {
    // A card found once is kept in the handle; the search below runs again whenever the handle
    // yields nothing. Null is a normal result while the game screen or its layout does not exist,
    // so callers test for it.
    if (auto* card = uiOnboardingQuest.Get()) return card;
    // The card lives on the game screen, which is built from its own template.
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return nullptr;
    auto* screen = Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>(
        Game::UI::ToString(Game::UI::UIViewName::GamePlay));
    auto* layout = screen ? screen->Layout() : nullptr;
    if (!layout) return nullptr;
    uiOnboardingQuest = Platform::Handle<UIOnboardingQuestPopup>(
        layout->gameObject()->GetComponentInChildren<UIOnboardingQuestPopup>(true));
    return uiOnboardingQuest.Get();
}

void OnboardingQuestController::Initialize() {
    // What the previous level left waiting goes with it; this level's work ends with this level.
    _level.Cancel();
    // The new source is built on the token current at this moment, so Initialize has to run inside
    // the level's own work for the chain to end with that level.
    _level = Platform::Async::CancellationSource(Platform::Async::CancellationToken::Current());
    auto gm = Game::States::GamePlayState::gameManager.lock();
    // Held weakly: the controller does not keep a level alive, and an expired pointer is how later
    // calls learn that it is gone.
    _gameManager = gm;
    // Cleared before the level is tested, so that without a level no goals of the previous world
    // remain and the card is set up with none.
    _onboardingQuestList.clear();
    _onboardingQuestIndex = 0;
    auto* card = Card();
    if (card) card->Bind(this);
    if (!gm) {
        if (card) card->Setup(nullptr);
        return;
    }
    auto& model = *gm->Model;
    // The position may equal the length of the list, which is how a finished chain is stored;
    // CurrentQuest then gives null and the card shows no goal.
    _onboardingQuestIndex = model.LoadOnboardingQuestIndex();
    if (auto saved = model.LoadOnboardingQuestList()) {
        _onboardingQuestList = std::move(*saved);
    } else {
        _onboardingQuestList =
            Orl::Config::ConfigManager::configOnboardingQuest.GetHotelOnboardingQuests(model.Hotel);
        // Saved at once, so the next visit finds this list and does not take it from the table
        // again.
        model.SaveOnboardingQuestList(_onboardingQuestList);
    }
    if (card) card->Setup(CurrentQuest());
}

OnboardingQuestController::Data* OnboardingQuestController::CurrentQuest() {
    // In a chain of 5 the positions 0 to 4 are valid and 5 means finished. The pointer returned
    // leads into the list and is good only until Initialize replaces it.
    if (_onboardingQuestIndex < 0 || _onboardingQuestIndex >= static_cast<int>(_onboardingQuestList.size()))
        return nullptr;
    return &_onboardingQuestList[static_cast<std::size_t>(_onboardingQuestIndex)];
}

bool OnboardingQuestController::Contains(const Data* entry) const {
    // Compares addresses, so a copy of an entry with equal values is refused. Nothing is read
    // through the pointer.
    return entry && std::any_of(_onboardingQuestList.begin(), _onboardingQuestList.end(),
                                [entry](const Data& d) { return &d == entry; });
}

void OnboardingQuestController::Save() {
    // Writes the entries only; the position is saved separately by SetNextQuest.
    if (auto gm = _gameManager.lock()) gm->Model->SaveOnboardingQuestList(_onboardingQuestList);
}

void OnboardingQuestController::OnPlayerDoQuest(OnBoardingQuestType questType, float delay) {
    // Only the level in play reports: none before the first level, none after it unloaded.
    if (_level.IsCancellationRequested() || _gameManager.expired()) return;
    // Fractions of a millisecond are cut off: 1.5 seconds gives 1500, while 0.0005 gives 0 and is
    // counted at once, as is a negative delay.
    const int milliseconds = static_cast<int>(delay * 1000.0f);
    if (milliseconds <= 0) {
        CountQuest(questType);
        return;
    }
    // The task starts with the level's token in use and nobody awaits it, so the caller goes on
    // immediately and the count arrives later.
    Platform::Async::CancellationToken::Use use(_level.Token());
    Platform::Async::Forget(DoQuestAfter(questType, milliseconds));
}

Platform::Async::Task<void> OnboardingQuestController::DoQuestAfter(OnBoardingQuestType questType,
                                                                    int milliseconds) {
    // The token is fetched before the wait begins, so it belongs to the level of that moment even
    // if Initialize later puts another source in _level.
    co_await Platform::Async::Delay(milliseconds, _level.Token());
    // The level may have ended during the wait, so the conditions tested when the report came in
    // are tested again before anything is counted.
    if (_level.IsCancellationRequested() || _gameManager.expired()) co_return;
    CountQuest(questType);
}

void OnboardingQuestController::CountQuest(OnBoardingQuestType questType) {
    // The whole chain is searched, not just the current goal, so a later goal can fill up before
    // its turn: at position 0, a cleaned room already counts for the entry with id 1. Only the
    // first entry with the id receives the step, even if it is full.
    for (auto& entry : _onboardingQuestList)
        if (entry.QuestRecord.QuestId == static_cast<int>(questType)) {
            DailyQuestProgress(&entry);
            return;
        }
}

void OnboardingQuestController::DailyQuestProgress(Data* entry) {
    // A finished chain takes no progress.
    if (_onboardingQuestIndex >= static_cast<int>(_onboardingQuestList.size())) return;
    if (!Contains(entry)) return;
    // With a requirement of 2 the progress goes 0, 1, 2 and stays there. Saving and notifying
    // follow in either case, so a listener must not take each event for a step.
    if (entry->QuestProgress < entry->QuestRecord.Requirement && !entry->IsClaimed) ++entry->QuestProgress;
    Save();
    _onProgressChanged.Invoke(this, entry);
}

void OnboardingQuestController::QuestClaim(Data* entry) {
    // Progress is not looked at here; the caller decides when a goal is ready to be claimed.
    if (!Contains(entry)) return;
    if (entry->IsClaimed) {
        // The card's claim steps can queue up; the reward is paid once.
        Game::Log::Warning("[OnboardingQuestController] goal " + entry->QuestRecord.Description +
                           " was already claimed");
        return;
    }
    // Marked and saved before the reward is given, so a repeated call stops at the test above.
    entry->IsClaimed = true;
    Save();
    Brisko::Analytics::AnalyticsManager::LogEvent(
        "tutorial_step", {{"context", entry->QuestRecord.Description}, {"id", entry->QuestRecord.QuestId}});
    // The reward comes from the goal at the current position and not from the entry passed in. The
    // claim therefore has to come before SetNextQuest, or the following goal's reward would be
    // paid.
    const Data* current = CurrentQuest();
    if (!current) return;
    const auto& record = current->QuestRecord;
    // Ids count from 0, so the last goal is the one whose id plus one equals the number of
    // records: with 13 records that is id 12.
    if (record.QuestId + 1 ==
            static_cast<int>(Orl::Config::ConfigManager::configOnboardingQuest.Records().size()) &&
        Game::UI::TutorialCtl::IsInstanceValid())
        Game::UI::TutorialCtl::Instance()->LogTutComplete();
    auto gm = _gameManager.lock();
    if (!gm) return;
    const auto category = Orl::ResourceCategory::Reward;
    // At most one reward is paid, in the order coin, gem, token: a record with 100 coins and 5
    // gems pays just the coins, and one with all three at zero pays nothing.
    if (record.Coin > 0)
        gm->AddAResource(Orl::OrlItem(Orl::OrlItemType::Cash, record.Coin), Orl::ResourceSource::OnQuestCoin,
                         category, Orl::Booster::None);
    else if (record.Gem > 0)
        gm->AddAResource(Orl::OrlItem(Orl::OrlItemType::Gem, record.Gem), Orl::ResourceSource::OnQuestGem,
                         category, Orl::Booster::None);
    else if (record.Token > 0)
        gm->AddAResource(Orl::OrlItem(Orl::OrlItemType::Clover, record.Token),
                         Orl::ResourceSource::OnQuestClover, category, Orl::Booster::None);
}

void OnboardingQuestController::SetNextQuest() {
    // There is no upper stop: leaving the last goal of 13 moves the position from 12 to 13, which
    // CurrentQuest answers with null, and the card is set up without a goal.
    ++_onboardingQuestIndex;
    if (auto gm = _gameManager.lock()) gm->Model->SaveOnboardingQuestIndex(_onboardingQuestIndex);
    if (auto* card = Card()) card->Setup(CurrentQuest());
}

std::string OnboardingQuestController::GetQuestDescription() const {
    const char* key = nullptr;
    // The position itself is taken as the quest type, so the text fits only while the chain is in
    // the order of the enum. Position 3, the second check-in, shares its text with position 0.
    switch (static_cast<Type>(_onboardingQuestIndex)) {
        case Type::onboardingCheckin:
        case Type::onboardingCheckin2:
            key = "txtCheckin";
            break;
        case Type::onboardingCleanRoom:
            key = "txtCleanRoom";
            break;
        case Type::onboardingUnlockRoom:
        case Type::onboardingUnlockRoom2:
            key = "txtUnlockRoom";
            break;
        case Type::onboardingUnlockCleaner:
            key = "txtUnlockCleaner";
            break;
        case Type::onboardingUnlockUtility:
            key = "txtUnlockUtility";
            break;
        case Type::onboardingFillSauna:
            key = "txtFillSauna";
            break;
        case Type::onboardingUpgradeRooms:
        case Type::onboardingUpgradeRooms2:
            key = "txtUpgradeRooms";
            break;
        case Type::onboardingUpgradeCleaner:
            key = "txtUpgradeCleaner";
            break;
        case Type::onboardingUnlockRecept:
            key = "txtUnlockRecept";
            break;
        case Type::onboardingUnlockArea:
            key = "txtUnlockArea";
            break;
    }
    // Reached when the position is no known type, as after the last goal.
    if (!key) return "Cannot localize";
    return Dask::Localization::TextLocalizer::GetString(key,
                                                        Dask::Localization::LocalizationCategory::Onboarding);
}

std::shared_ptr<const Platform::UI::Sprite> OnboardingQuestController::GetQuestSprite() const {
    // Matched by position, like the text. The first icon listed for a type wins, and a type
    // without one gives null.
    for (const auto& pair : _questSpriteList)
        if (static_cast<int>(pair.QuestType) == _onboardingQuestIndex)
            return Platform::UI::Sprite::Load(pair.QuestSprite);
    return nullptr;
}

std::vector<Platform::Transform*> OnboardingQuestController::GetPanTargetTransform() const {
    std::vector<Platform::Transform*> out;
    auto gm = _gameManager.lock();
    const int index = _onboardingQuestIndex;
    // The upper limit 12 is the last quest type, so a longer chain yields no target beyond it. No
    // level and a finished chain also give an empty result.
    if (!gm || index < 0 || index >= static_cast<int>(_onboardingQuestList.size()) || index > 12) return out;
    using Game::Level::PlaceCamera::HudOf;
    // Generic, because rooms, saunas and the reception have different controller types. A missing
    // controller or view becomes null, so the search results below need no tests of their own.
    auto viewOf = [](auto* controller) -> Platform::Transform* {
        auto* view = controller ? controller->View() : nullptr;
        return view ? view->transform() : nullptr;
    };
    // Purchase and upgrade goals point at the place's HUD and not at the place itself.
    auto hudOf = [](auto* controller) -> Platform::Transform* {
        auto* view = controller ? controller->View() : nullptr;
        return view ? HudOf(view) : nullptr;
    };
    Platform::Transform* target = nullptr;
    switch (static_cast<Type>(index)) {
        case Type::onboardingCheckin:
        case Type::onboardingCheckin2:
            target = viewOf(gm->Reception);
            break;
        case Type::onboardingCleanRoom:
            target = viewOf(gm->FindRoomNeedCleaning());
            break;
        case Type::onboardingUnlockRoom:
        case Type::onboardingUnlockRoom2:
            target = hudOf(gm->FindRoomReadyToPurchased());
            break;
        case Type::onboardingUnlockCleaner:
            target = hudOf(gm->FindCleanerReadyToPurchased());
            break;
        case Type::onboardingUnlockUtility:
            target = hudOf(gm->FindReadyToPurchasedSauna());
            break;
        case Type::onboardingFillSauna:
            // This goal has two stages: without coal in the inventory the target is the coal
            // supply, and once the player carries some it is the sauna to fill.
            if (gm->PlayerInventoryContains(Game::Config::InventoryType::SaunaCoal)) {
                target = viewOf(gm->FindUsedSauna());
            } else if (auto* supply =
                           gm->FindUtilityControllerWithType(Game::Config::InventoryType::SaunaCoal)) {
                target = supply->transform();
            }
            break;
        case Type::onboardingUpgradeRooms:
        case Type::onboardingUpgradeRooms2:
            target = hudOf(gm->FindRoomUpgradable());
            break;
        case Type::onboardingUpgradeCleaner:
            target = hudOf(gm->FindCleanerUpgrageable());
            break;
        case Type::onboardingUnlockRecept:
            target = hudOf(gm->FindReceptionReadyToPurchased());
            break;
        case Type::onboardingUnlockArea:
            target = hudOf(gm->FindAreaHud());
            break;
    }
    // The result holds one target or none; it is empty when the search found nothing suitable, so
    // callers must not assume a first element.
    if (target) out.push_back(target);
    return out;
}

}  // namespace Game::Progression
