#pragma once
// The main game screen: the framework view named "GamePlay" that carries every feature button,
// timer badge and bonus button of the level HUD, each addressed by a UIElement. The screen owns
// its elements, their level-start layout and the tutorial hand's queue of guided unlocks; the
// unlock rules, the pass, the refill cycle, the countdowns and the button handlers each have a
// class of their own. The screen's objects come from its template (built on first use, so the
// level can set it up before it is first shown).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/hud/FeatureUnlock.h"
#include "game/hud/GameScreenButtons.h"
#include "game/hud/GameScreenCountdowns.h"
#include "game/hud/GameScreenGuides.h"
#include "game/hud/GameScreenPass.h"
#include "game/hud/GameScreenRefillCycle.h"
#include "game/hud/HudHandlerButton.h"
#include "game/hud/IGameScreenPopups.h"
#include "game/hud/UIElement.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/UIPopupParam.h"
#include "kit/ui/UIView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ResourceRef.h"

namespace Brisko::Analytics {
enum class RemoteConfigKey : int;
}
namespace Game {
class GameManager;
}
namespace Game::Level {
class CameraController;
}  // namespace Game::Level
namespace Game::LiveOps {
class LiveOpsManager;
class UILiveOpsController;
}  // namespace Game::LiveOps
namespace Platform {
class Transform;
}

namespace Game::UI {

class GameScreenLayout;

class UIGameView : public Dask::UI::UIView, public IHudHandlerTarget {
public:
    using Action = std::function<void()>;
    // A guided unlock waiting for the player's tap on the hand.
    struct HandEntry {
        UIElement element = UIElement::None;
        float angle = 0;
        Action callback;
    };

    // How the screen opens the popups behind its buttons: the play state wires the UI manager's.
    static Dask::Core::Seam<IGameScreenPopups> Popups;
    static bool OpenPopup(const std::string& name, Dask::UI::UIPopupParamPtr param = nullptr);

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ToggleUIElement(UIElement element, bool isActive, bool handPointer = false, float pointerAngle = 0,
                         Action callback = {});
    const std::map<UIElement, Platform::Handle<Platform::GameObject>>& UIElemetDictionary();
    bool IsElementActive(UIElement element);
    GameScreenLayout* Layout();
    // The screen's template, where no scene sets it.
    void SetScreenTemplate(Platform::TemplateRef screen) {
        _screen = std::move(screen);
        if (!_layout.Get()) _built = false;
    }

    // The level this screen serves; SetUp subscribes to it.
    void SetGameManager(Game::GameManager* gameManager);
    Game::GameManager* Manager() const { return _gameManager; }
    // The level start's layout of the elements, and the subscriptions to the new level.
    void SetUp();
    void ProgressBasedSetup() { _progressSetUp = true; }
    void ShowButtonWakeAllStaff();
    void ShowButtonWakeAllClient();

    // What the level's parts call on the screen, answered by the screen's parts.
    void UnlockDailyQuest() { _guides.UnlockDailyQuest(); }
    void UnlockSkillTreeAndGuide(int progress) { _guides.UnlockSkillTreeAndGuide(progress); }
    void CheckUnlockDailyQuest(int progress) { _guides.CheckUnlockDailyQuest(progress); }
    void UnlockCompassAndGuide(int level) { _guides.UnlockCompassAndGuide(level); }
    void CheckUnlockFund(int areaNumber) { _guides.CheckUnlockFund(areaNumber); }
    void StartRequestPan() { _guides.StartRequestPan(); }
    void UnclockClientSleepGuide(Platform::Transform* target) { _guides.UnclockClientSleepGuide(target); }
    void FireEffectsAddPassProgress(int prevProgress, int progressChanged) {
        _pass.FireEffectsAddPassProgress(prevProgress, progressChanged);
    }
    static Game::Level::BonusViewType GetBonusViewTypeFromUIElement(UIElement elem) {
        return GameScreenRefillCycle::GetBonusViewTypeFromUIElement(elem);
    }
    bool InvokeHandler(const std::string& handler) override { return _buttons.InvokeHandler(handler); }

    GameScreenGuides& Guides() { return _guides; }
    GameScreenPass& Pass() { return _pass; }
    GameScreenRefillCycle& Refills() { return _refills; }
    GameScreenCountdowns& Countdowns() { return _countdowns; }
    GameScreenButtons& Buttons() { return _buttons; }

    // The live event's widget on this screen (none when the template has none).
    Game::LiveOps::UILiveOpsController* LiveOpsUIController();
    // How many buffs run now (the level's count unless replaced).
    std::function<int()> CurrentBuffCount;
    // The gameplay HUD's developer-button handler (set only where the panel exists).
    Action onDeveloperButton;

    // The hand entries pushed by guided unlocks, oldest first; tapping the hand runs the first.
    const std::vector<HandEntry>& HandQueue() const { return _handQueue; }
    bool TapHand();

    // The world as the rules see it, read from the level's model.
    HudWorldState WorldState() const;
    static int Remote(Brisko::Analytics::RemoteConfigKey key, int fallback);
    // The level's camera, as the tutorial controller holds it; none outside a level.
    static Game::Level::CameraController* LevelCamera();

protected:
    // The tutorial hand goes with the screen: its first queued guide shows with it, and it hides
    // when another view takes the screen's place.
    void OnShowing() override;
    void OnHiding() override;

private:
    void Build();
    void Unsubscribe();
    void SubscribeLevelSources();
    void OnPetButtons(bool shown);

    Platform::TemplateRef _screen;
    Platform::Handle<GameScreenLayout> _layout;
    bool _built = false;
    std::map<UIElement, Platform::Handle<Platform::GameObject>> _dctUIElement;
    std::vector<HandEntry> _handQueue;
    Game::GameManager* _gameManager = nullptr;
    bool _progressSetUp = false;
    // The sources the screen listens to beyond the level's registry: the level camera's compass
    // list and the live-event manager's endless-offer countdown.
    Platform::Handle<Game::Level::CameraController> _compassCamera;
    Platform::Handle<Game::LiveOps::LiveOpsManager> _liveOps;

    GameScreenGuides _guides{*this};
    GameScreenPass _pass{*this};
    GameScreenRefillCycle _refills{*this};
    GameScreenCountdowns _countdowns{*this};
    GameScreenButtons _buttons{*this};
};

}  // namespace Game::UI
