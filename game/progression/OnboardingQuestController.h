#pragma once
// The onboarding quests: one chain of goals per world, taken from the onboarding table on the first
// visit and saved with the world. The level reports actions (OnPlayerDoQuest); any goal of that type
// collects them up to its requirement, the game screen's card claims the current goal and moves the
// chain on, and the current goal tells the camera and the guide arrow where to look.
//
// Reports and everything they start belong to the level they were made in: a report still waiting
// for its delay when the level unloads is dropped, so it can never count toward the next world's
// chain or touch freed places.
#include <memory>
#include <string>
#include <vector>

#include "game/core/config/ConfigDailyQuest.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Sprite.h"

namespace Game {
class GameManager;
}

namespace Game::Progression {

class UIOnboardingQuestPopup;

// The actions the level reports, by the values the onboarding table's QuestId holds.
enum class OnBoardingQuestType : int {
    onboardingCheckin = 0,
    onboardingCleanRoom = 1,
    onboardingUnlockRoom = 2,
    onboardingCheckin2 = 3,
    onboardingUnlockRoom2 = 4,
    onboardingUnlockCleaner = 5,
    onboardingUnlockUtility = 6,
    onboardingFillSauna = 7,
    onboardingUpgradeRooms = 8,
    onboardingUpgradeCleaner = 9,
    onboardingUnlockRecept = 10,
    onboardingUpgradeRooms2 = 11,
    onboardingUnlockArea = 12,
};

// One goal's icon: a picture by resource path.
struct OnboardingQuestSpriteData {
    OnBoardingQuestType QuestType = OnBoardingQuestType::onboardingCheckin;
    std::string QuestSprite;
    void VisitFields(Platform::FieldVisitor& v);
};

class OnboardingQuestController : public Dask::Utils::ManualSingletonMono<OnboardingQuestController> {
public:
    using Data = Orl::Config::OnboardingQuestData;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // Loads the current world's chain and position and shows the current goal on the card. The
    // level in play (and its cancellation) is the one current when this runs.
    void Initialize();
    // One action of that type, counted after delay seconds (at once for no delay).
    void OnPlayerDoQuest(OnBoardingQuestType questType, float delay);
    // The same, from places that may run without the controller (unit fixtures, tools).
    static void Report(OnBoardingQuestType questType, float delay = 0) {
        if (IsInstanceValid()) Instance()->OnPlayerDoQuest(questType, delay);
    }
    // One progress step for that entry of the chain.
    void DailyQuestProgress(Data* entry);
    // Marks the entry claimed and pays the current goal's reward; an entry already claimed pays
    // nothing again.
    void QuestClaim(Data* entry);
    void SetNextQuest();

    std::string GetQuestDescription() const;
    std::shared_ptr<const Platform::UI::Sprite> GetQuestSprite() const;
    std::vector<Platform::Transform*> GetPanTargetTransform() const;

    std::vector<Data>& Quests() { return _onboardingQuestList; }
    int OnboardingQuestIndex() const { return _onboardingQuestIndex; }
    void SetOnboardingQuestIndex(int index) { _onboardingQuestIndex = index; }
    // The chain entry at the current position; none when the chain is finished or empty.
    Data* CurrentQuest();
    bool Contains(const Data* entry) const;

    Game::Core::Event<OnboardingQuestController*, Data*> OnProgressChanged() {
        return Game::Core::Event<OnboardingQuestController*, Data*>(_onProgressChanged);
    }

    // The level this chain belongs to, and the token its delayed work dies with.
    std::shared_ptr<Game::GameManager> Manager() const { return _gameManager.lock(); }
    Platform::Async::CancellationToken LevelToken() const { return _level.Token(); }

    std::vector<OnboardingQuestSpriteData> _questSpriteList;
    // The game screen's card; found on the game screen at Initialize when not set.
    Platform::Handle<UIOnboardingQuestPopup> uiOnboardingQuest;

private:
    Platform::Async::Task<void> DoQuestAfter(OnBoardingQuestType questType, int milliseconds);
    void CountQuest(OnBoardingQuestType questType);
    void Save();
    UIOnboardingQuestPopup* Card();

    Game::Core::OneListener<OnboardingQuestController*, Data*> _onProgressChanged;
    std::vector<Data> _onboardingQuestList;
    int _onboardingQuestIndex = 0;
    std::weak_ptr<Game::GameManager> _gameManager;
    Platform::Async::CancellationSource _level;
};

}  // namespace Game::Progression
