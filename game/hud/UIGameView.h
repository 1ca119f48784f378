#pragma once
// The main game screen: every feature button, timer badge and bonus button of the level HUD, each
// addressed by a UIElement, and the rules that make them appear. The screen's objects come from its
// template (built on first use, so the level can set it up before it is first shown).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/hud/FeatureUnlock.h"
#include "game/hud/HudHandlerButton.h"
#include "game/hud/UIElement.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/ui/Text.h"

namespace Game {
class GameManager;
}
namespace Game::Level {
class CameraController;
class RoomController;
enum class BonusViewType : int;
}  // namespace Game::Level
namespace Game::LiveOps {
class LiveOpsManager;
class MoorvalePassIconController;
class UILiveOpsController;
}  // namespace Game::LiveOps
namespace Platform {
class Transform;
}

namespace Game::UI {

class GameScreenLayout;
class UIBuffGeneral;

class UIGameView : public Platform::MonoBehaviour, public IHudHandlerTarget {
public:
    using Action = std::function<void()>;
    // A guided unlock waiting for the player's tap on the hand.
    struct HandEntry {
        UIElement element = UIElement::None;
        float angle = 0;
        Action callback;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ToggleUIElement(UIElement element, bool isActive, bool handPointer = false, float pointerAngle = 0,
                         Action callback = {});
    const std::map<UIElement, Platform::Handle<Platform::GameObject>>& UIElemetDictionary();
    bool IsElementActive(UIElement element);
    GameScreenLayout* Layout();

    // The level this screen serves; SetUp subscribes to it.
    void SetGameManager(Game::GameManager* gameManager);
    Game::GameManager* Manager() const { return _gameManager; }
    void SetUp();
    void UnlockDailyQuest();
    void UnlockSkillTreeAndGuide(int progress);
    void CheckUnlockDailyQuest(int progress);
    void UnlockCompassAndGuide(int level);
    void CheckUnlockFund(int areaNumber);
    void ShowButtonWakeAllStaff();
    void ShowButtonWakeAllClient();
    void ProgressBasedSetup() { _progressSetUp = true; }
    void OnListCompassEmpty(bool isEmpty);
    void UnlockButtonCollectAllCoins(int progress);
    void UnlockPassAndGuide(int progress);
    void UnlockDailyShopOfferGuide(Game::Level::RoomController* room);
    void UnlockEndlessOfferButton(int64_t secondsLeft);
    void CountDownBuffSpeed(int remainSeconds);
    void CountDownBuffCarry(int remainSeconds);
    void CountDownBuffSpeedStaff(int remainSeconds);
    void CountDownVIPWaitTime(int remainSeconds);
    void UnlockVIPButtonAndGuide();
    // The VIP controller's wait report: the VIP button shows exactly while a VIP guest waits.
    void OnVipWait(bool isStart);
    void OnPetButtons(bool shown);
    static Game::Level::BonusViewType GetBonusViewTypeFromUIElement(UIElement elem);

    // The request hand's tap: the request, then where its supply is when the player has none.
    void StartRequestPan();
    // The first guest asleep: its tutorial step at the guest, and the camera there for 1.5 s.
    void UnclockClientSleepGuide(Platform::Transform* target);

    // Whether the level offers the refill bonus behind a refill button now: none when the level
    // has no such bonus. Set by the bonuses' owner; unset, the level has none.
    std::function<std::optional<bool>(UIElement)> RefillBonusOffered;
    // The refill button the cycle shows now (None between them).
    UIElement RefillShown() const { return _refill.shown; }

    // Opens the screen's popups: the UI's popup manager unless a test stands in for it.
    static inline std::function<bool(const std::string&, Dask::UI::UIPopupParamPtr)> PopupOpener;

    // Button handlers, by the names the template binds.
    bool InvokeHandler(const std::string& handler) override;
    void OnClickSkillTree();
    void OnClickShop();
    void OnClickShopLiveOps();
    void OnClickDailyQuest();
    void OnClickOpenSEIWallet();
    void OnClickPass();
    void OnClickLiveOpsPopup();
    void OnClickMoorvaleFund();
    void OnClickNoAdsBtn();
    void OnClickPremiumPack();
    void OnClickVIPBtn();
    void StartCompassPan();
    void OnClickCollectAllCoins();
    void OnClickWakeAllClient();
    void OnClickWakeAllStaff();
    void OnClickShowWorldMap();
    void OnClickLiveOpOffer();
    void OnClickEndlessOffer();
    void OnClickFundSale();
    void OnClickHotels();
    void OnClickDeveloper();
    void OnClickRefillToiletPaper();
    void OnClickRefillSaunaCoal();
    void OnClickRefillTeaRoom();
    void OnClickRequest();
    void OnClickPetFollowPlayer();
    void OnClickPetCollectCoins();
    void OnClickPetServeVIPRequest();
    // The live event's widget on this screen (none when the template has none).
    Game::LiveOps::UILiveOpsController* LiveOpsUIController();

    // The collect-all-coins routine: after collect_coin_interval seconds it decides once whether
    // the button shows. Started by SetUp and again after a successful collect.
    void ShowCollectAllCoin();
    // The refill-button cycle, (re)started from its first element.
    void SwitchRefillBonus();

    // Pass points were earned: the pass icon flies from the screen to the pass button, and when
    // it lands the button shows the level reached, the slider toward the next one, and the badge
    // while a reached level's reward waits.
    void FireEffectsAddPassProgress(int prevProgress, int progressChanged);
    // What the landing shows for these pass points.
    void ShowPassProgress(int points);
    // The screen's template, where no scene sets it.
    void SetScreenTemplate(Platform::TemplateRef screen) {
        _screen = std::move(screen);
        if (!_layout.Get()) _built = false;
    }
    // How many buffs run now (the level's count unless replaced).
    std::function<int()> CurrentBuffCount;
    // The gameplay HUD's developer-button handler (set only where the panel exists).
    Action onDeveloperButton;

    // The hand entries pushed by guided unlocks, oldest first; tapping the hand runs the first.
    const std::vector<HandEntry>& HandQueue() const { return _handQueue; }
    bool TapHand();

    // The pass season's routine (one per level, started by SetUp): it starts a season when one is
    // due, shows the pass button while the season runs and counts its last day down by the second.
    // The season's popup and icon come with the pass; until then the button opens it by name.
    void StartPassRoutine();
    long long RemainSeconds() const { return _remainSeconds; }
    // Seconds left in the season that started on startDay (UTC day number), lasting durationDays.
    static long long PassRemainSeconds(int startDay, long long nowUtcSeconds, int durationDays);

    // The world as the rules see it, read from the level's model.
    HudWorldState WorldState() const;
    static int Remote(int key, int fallback);
    static const std::string kDailyQuestUnlockedKey;
    bool IsDailyQuestFlagSet() const;
    void SetDailyQuestFlag();

private:
    void Build();
    void Unsubscribe();
    void CountDownBuff(UIElement badge, Platform::Handle<Platform::UI::Text>& label, int remainSeconds);
    void StepRefillCycle(float dt);
    void OnClickRefillBonus(Game::Level::BonusViewType kind);
    void SetPetAction(int mode);
    void SubscribeLevelSources();
    void StepPassRoutine(float dt);
    void RecomputePass();
    std::optional<bool> IsRefillOffered(UIElement e) const;
    Game::LiveOps::MoorvalePassIconController* PassIcon();
    Platform::UI::Text* Label(Platform::Handle<Platform::UI::Text> GameScreenLayout::*field);
    static bool OpenPopup(const std::string& name, Dask::UI::UIPopupParamPtr param = nullptr);

    Platform::TemplateRef _screen;
    Platform::Handle<GameScreenLayout> _layout;
    bool _built = false;
    std::map<UIElement, Platform::Handle<Platform::GameObject>> _dctUIElement;
    std::vector<HandEntry> _handQueue;
    Game::GameManager* _gameManager = nullptr;
    long long _remainSeconds = 0;
    bool _progressSetUp = false;
    // The sources the screen listens to beyond the level's registry: the level camera's compass
    // list and the live-event manager's endless-offer countdown.
    Platform::Handle<Game::Level::CameraController> _compassCamera;
    Platform::Handle<Game::LiveOps::LiveOpsManager> _liveOps;
    // The collect-all-coins wait, in real seconds; none while the routine is not running.
    std::optional<float> _collectCoinWait;
    // The refill-button cycle: the running index into the refill list, the real-time wait before
    // its next step, and how many seconds the shown button has had.
    struct RefillCycle {
        bool running = false;
        int index = 0;
        float wait = 0;
        int shownSeconds = 0;
        UIElement shown = UIElement::None;
    } _refill;
    // The pass routine: where it stands, its real-time wait, and the seconds counted down so far.
    struct PassRoutine {
        enum class Phase { Off, WaitSplash, Wait, Count } phase = Phase::Off;
        float wait = 0;
        int counted = 0;
    } _pass;
};

}  // namespace Game::UI
