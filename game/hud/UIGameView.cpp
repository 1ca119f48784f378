/*
 * Runs the main game screen: it builds the layout once from a template, maps element keys to their
 * objects and switches them as the level's events arrive. SetGameManager takes the level, then
 * SetUp resets the elements and subscribes this view, its guides, pass and countdowns to the
 * level's events; Unsubscribe takes them off. The level is held by a raw pointer, so
 * SetGameManager(nullptr) has to come before the level is destroyed. Elements can also queue a
 * hand pointer, which TapHand answers in order.
 */
#include "game/hud/UIGameView.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsController.h"
#include "kit/core/Log.h"
#include "platform/async/Task.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameView);

using Brisko::Analytics::RemoteConfigKey;

Dask::Core::Seam<IGameScreenPopups> UIGameView::Popups("UIGameView::Popups",
                                                       [] { return std::make_shared<NoGameScreenPopups>(); });

bool UIGameView::OpenPopup(const std::string& name, Dask::UI::UIPopupParamPtr param) {
    return Popups->Open(name, std::move(param));
}

int UIGameView::Remote(RemoteConfigKey key, int fallback) {
    return Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(key, fallback);
}

// The level camera is reached through the tutorial controller, so the result is null while there
// is none and callers have to test it.
Game::Level::CameraController* UIGameView::LevelCamera() {
    return TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
}

void UIGameView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_screen", _screen);
}

void UIGameView::Awake() {
    UIView::Awake();
    Build();
}

void UIGameView::OnShowing() {
    UIView::OnShowing();
    // Gives a queued guide its chance when the screen comes back, as ShowFirstInLine passes over
    // guides whose view isn't current.
    if (TutorialHand::IsInstanceValid()) Platform::Async::Forget(TutorialHand::Instance()->ShowFirstInLine());
}

void UIGameView::OnHiding() {
    UIView::OnHiding();
    // Puts the hand away but leaves its stack alone, so OnShowing can bring the same guide up
    // again.
    if (TutorialHand::IsInstanceValid()) TutorialHand::Instance()->Hide();
}

// Builds on demand, so it can be called before Awake; null means the template was empty, didn't
// load or has no layout.
GameScreenLayout* UIGameView::Layout() {
    Build();
    return _layout.Get();
}

void UIGameView::Build() {
    if (_built) return;
    // Set before the work starts: a failed build isn't tried again, and a call that comes back
    // here during Instantiate returns at once.
    _built = true;
    if (_screen.empty()) return;
    auto tmpl = _screen.Get();
    if (!tmpl) {
        Game::Log::Error("[UIGameView] The main game screen's template " + _screen.path() + " did not load");
        return;
    }
    Platform::GameObject* screen = Platform::Object::Instantiate(*tmpl, transform());
    auto* layout = screen ? screen->GetComponent<GameScreenLayout>() : nullptr;
    if (!layout) {
        Game::Log::Error("[UIGameView] The main game screen's template has no GameScreenLayout");
        return;
    }
    _layout = Platform::Handle<GameScreenLayout>(layout);
    // A later pair with the same key replaces an earlier one.
    for (auto& pair : layout->_lstUiElement) _dctUIElement[pair.key] = pair.val;
}

const std::map<UIElement, Platform::Handle<Platform::GameObject>>& UIGameView::UIElemetDictionary() {
    Build();
    return _dctUIElement;
}

// Tells the element's own switch, not its parents': it can be true while the whole screen is
// hidden. An unknown key or an empty handle gives false.
bool UIGameView::IsElementActive(UIElement element) {
    Build();
    auto it = _dctUIElement.find(element);
    auto* go = it == _dctUIElement.end() ? nullptr : it->second.Get();
    return go && go->activeSelf();
}

void UIGameView::ToggleUIElement(UIElement element, bool isActive, bool handPointer, float pointerAngle,
                                 Action callback) {
    Build();
    auto it = _dctUIElement.find(element);
    auto* go = it == _dctUIElement.end() ? nullptr : it->second.Get();
    // For an element the layout doesn't have, the hand entry and its callback are dropped too.
    if (!go) return;
    go->SetActive(isActive);
    // These entries are separate from TutorialHand's own stack and are used up by TapHand, oldest
    // first.
    if (handPointer) _handQueue.push_back({element, pointerAngle, std::move(callback)});
}

bool UIGameView::TapHand() {
    if (_handQueue.empty()) return false;
    // Taken out of the queue before its callback runs, so a callback that queues another hand or
    // calls TapHand again doesn't meet the same entry.
    HandEntry entry = std::move(_handQueue.front());
    _handQueue.erase(_handQueue.begin());
    if (auto* hand = TutorialHand::Instance()) hand->Hide();
    if (entry.callback) entry.callback();
    return true;
}

void UIGameView::SetGameManager(Game::GameManager* gameManager) {
    // Works on the old _gameManager, so it has to run before the pointer is replaced below.
    Unsubscribe();
    // The level's registry goes with its level: nothing here may keep reading it afterwards.
    if (auto* layout = _layout.Get(); layout && !gameManager)
        if (auto* panel = layout->_uiBuffGeneral.Get()) panel->Release();
    _gameManager = gameManager;
    _guides.StopCollectAllCoin();
    // Cleared first, so that with no level the query is empty and can't reach the old manager
    // through its captured pointer.
    CurrentBuffCount = nullptr;
    if (_gameManager) CurrentBuffCount = [gm = _gameManager] { return gm->GetCurrentBuffCount(); };
}

HudWorldState UIGameView::WorldState() const {
    HudWorldState s;
    // Without a level the caller gets the struct's default values.
    if (!_gameManager) return s;
    const auto& m = *_gameManager->Model;
    s.world = m.Hotel;
    s.prestigeResetsWorld1 = m.GetPrestigeResetTimes(1);
    s.progress = m.LoadProgress();
    s.level = m.LoadLvl();
    s.dailyQuestUnlocked = _guides.IsDailyQuestFlagSet();
    return s;
}

void UIGameView::SetUp() {
    Build();
    using E = UIElement;
    // Switched off at each level start; those whose conditions hold are switched on later by the
    // events and helpers below.
    for (E e : {E::EndlessOfferBtn, E::BuffSpeedTimer, E::BuffCarryTimer, E::BuffSpeedStaffTimer,
                E::BuffGeneral, E::RequestBtn, E::DailyQuestBtn})
        ToggleUIElement(e, false);
    ToggleUIElement(E::FundBtn, true);
    for (E e : {E::NoAdsBtn, E::VIPWaitTimer, E::PremiumBtn, E::CollectAllCoins, E::WakeAllClient,
                E::WakeAllStaff, E::PassBtn, E::FundSale})
        ToggleUIElement(e, false);
    // With no level the world map button is shown; with one, the level's own condition decides.
    ToggleUIElement(E::WorldMap, !_gameManager || _gameManager->CheckUnlockWorldMapCondition());
    for (E e : {E::LiveOpsOfferBtn, E::SEIWallet, E::PetButtons}) ToggleUIElement(e, false);
    const HudWorldState s = WorldState();
    // The unlock threshold comes from remote config, with 24 passed as the fallback.
    ToggleUIElement(E::SkillTreeBtn,
                    FeatureUnlock::SkillTreeAtSetUp(s, Remote(RemoteConfigKey::skilltree_unlock, 24)));

    auto* layout = _layout.Get();
    // Also called without a level: the panel then closes its strip, hides its rows and stays
    // unsubscribed.
    if (auto* panel = layout ? layout->_uiBuffGeneral.Get() : nullptr) panel->Setup(_gameManager);
    if (auto* widget = LiveOpsUIController()) widget->SetUp();
    // Lets SetUp run again on the same level without leaving the handlers of the first run in
    // place.
    Unsubscribe();
    SubscribeLevelSources();
    // Each handler added in this block needs its match in Unsubscribe, because they point into
    // this view and would be called after it is gone.
    if (_gameManager) {
        _gameManager->PROGRESS_CHANGED() += {&_guides, &GameScreenGuides::UnlockButtonCollectAllCoins};
        _gameManager->ROOM_PURCHASED() += {&_guides, &GameScreenGuides::UnlockDailyShopOfferGuide};
        _gameManager->PROGRESS_CHANGED() += {&_pass, &GameScreenPass::UnlockPassAndGuide};
        if (auto* player = _gameManager->Player.get()) {
            player->TIMER_BUFF_SPEED() += {&_countdowns, &GameScreenCountdowns::CountDownBuffSpeed};
            player->TIMER_BUFF_CARRY() += {&_countdowns, &GameScreenCountdowns::CountDownBuffCarry};
        }
        if (auto* utility = _gameManager->Utility)
            utility->TIMER_BUFF_SPEED_STAFF() +=
                {&_countdowns, &GameScreenCountdowns::CountDownBuffSpeedStaff};
        if (auto* vip = _gameManager->VIPCustomer) {
            vip->TIMER_WAIT_RUN() += {&_countdowns, &GameScreenCountdowns::CountDownVIPWaitTime};
            vip->VIP_WAIT() += {&_countdowns, &GameScreenCountdowns::OnVipWait};
            vip->VIP_HAND_TUT() += {&_guides, &GameScreenGuides::UnlockVIPButtonAndGuide};
        }
        // The pet's job buttons are for a pet of rarity 3 or more, equipped before or after this.
        if (auto* pet = _gameManager->PetController) {
            ToggleUIElement(UIElement::PetButtons, pet->PetButtonsShown());
            pet->PET_BUTTONS() += {this, &UIGameView::OnPetButtons};
        }
    }
    _refills.SwitchRefillBonus();
    _guides.ShowCollectAllCoin();
    _pass.StartPassRoutine();
}

void UIGameView::SubscribeLevelSources() {
    // The compass follows the level camera's list, which reports its emptiness at once.
    if (auto* old = _compassCamera.Get())
        old->ON_LST_COMPASS_EMPTY() -= {&_guides, &GameScreenGuides::OnListCompassEmpty};
    _compassCamera = {};
    if (_gameManager && TutorialCtl::IsInstanceValid())
        if (auto* cam = TutorialCtl::Instance()->CameraController()) {
            _compassCamera = Platform::Handle<Game::Level::CameraController>(cam);
            cam->ON_LST_COMPASS_EMPTY() += {&_guides, &GameScreenGuides::OnListCompassEmpty};
            // Comes after the subscription, so a report it makes at once reaches the guides.
            cam->InitPanCompass();
        }
    // The endless offer's countdown comes from the live-event manager, which outlives levels.
    using Game::LiveOps::LiveOpsManager;
    // A filled handle means the handler is already on, so repeated SetUp calls add it once.
    // Unsubscribe leaves it alone, and OnDestroy takes it off.
    if (!_liveOps.Get() && LiveOpsManager::IsInstanceValid()) {
        _liveOps = Platform::Handle<LiveOpsManager>(LiveOpsManager::Instance());
        _liveOps.Get()->ON_ENDLESS_OFFER_TIME_CHANGE() +=
            {&_countdowns, &GameScreenCountdowns::UnlockEndlessOfferButton};
    }
}

void UIGameView::Unsubscribe() {
    // Done before the test for a level, since the camera is remembered apart from the game
    // manager.
    if (auto* cam = _compassCamera.Get())
        cam->ON_LST_COMPASS_EMPTY() -= {&_guides, &GameScreenGuides::OnListCompassEmpty};
    _compassCamera = {};
    if (!_gameManager) return;
    // SetUp also gets here with a level that has no handlers yet, so removing an absent one has to
    // do no harm.
    _gameManager->PROGRESS_CHANGED() -= {&_guides, &GameScreenGuides::UnlockButtonCollectAllCoins};
    _gameManager->ROOM_PURCHASED() -= {&_guides, &GameScreenGuides::UnlockDailyShopOfferGuide};
    _gameManager->PROGRESS_CHANGED() -= {&_pass, &GameScreenPass::UnlockPassAndGuide};
    if (auto* player = _gameManager->Player.get()) {
        player->TIMER_BUFF_SPEED() -= {&_countdowns, &GameScreenCountdowns::CountDownBuffSpeed};
        player->TIMER_BUFF_CARRY() -= {&_countdowns, &GameScreenCountdowns::CountDownBuffCarry};
    }
    if (auto* utility = _gameManager->Utility)
        utility->TIMER_BUFF_SPEED_STAFF() -= {&_countdowns, &GameScreenCountdowns::CountDownBuffSpeedStaff};
    if (auto* vip = _gameManager->VIPCustomer) {
        vip->TIMER_WAIT_RUN() -= {&_countdowns, &GameScreenCountdowns::CountDownVIPWaitTime};
        vip->VIP_WAIT() -= {&_countdowns, &GameScreenCountdowns::OnVipWait};
        vip->VIP_HAND_TUT() -= {&_guides, &GameScreenGuides::UnlockVIPButtonAndGuide};
    }
    if (auto* pet = _gameManager->PetController) pet->PET_BUTTONS() -= {this, &UIGameView::OnPetButtons};
}

void UIGameView::OnPetButtons(bool shown) {
    ToggleUIElement(UIElement::PetButtons, shown);
}

void UIGameView::OnDestroy() {
    Unsubscribe();
    if (auto* liveOps = _liveOps.Get())
        liveOps->ON_ENDLESS_OFFER_TIME_CHANGE() -=
            {&_countdowns, &GameScreenCountdowns::UnlockEndlessOfferButton};
    // Cleared last, because Unsubscribe needs the pointer to reach the level's events.
    _gameManager = nullptr;
}

// Sets the button from the state at the moment of the call; without a level it goes off.
void UIGameView::ShowButtonWakeAllStaff() {
    ToggleUIElement(UIElement::WakeAllStaff, _gameManager && _gameManager->CheckNumberOfSleepingStaff());
}

void UIGameView::ShowButtonWakeAllClient() {
    ToggleUIElement(UIElement::WakeAllClient, _gameManager && _gameManager->CheckNumberOfSleepingClient());
}

void UIGameView::Update() {
    // Unscaled time keeps these helpers going while the game's time scale is 0.
    _refills.Step(Platform::Time::unscaledDeltaTime());
    _pass.Step(Platform::Time::unscaledDeltaTime());
    _guides.Step(Platform::Time::unscaledDeltaTime());
}

Game::LiveOps::UILiveOpsController* UIGameView::LiveOpsUIController() {
    // Goes through Layout, so asking for the widget can build the screen; null if there is no
    // layout.
    auto* layout = Layout();
    return layout ? layout->_liveOpsUIController.Get() : nullptr;
}

}  // namespace Game::UI
