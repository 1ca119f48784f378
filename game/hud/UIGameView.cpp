#include "game/hud/UIGameView.h"

#include <algorithm>

#include "game/account/StoredValue.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/TutorialSteps.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/hud/UITopBar.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/BonusController.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameView);

using Brisko::Analytics::RemoteConfigKey;

const std::string UIGameView::kDailyQuestUnlockedKey = "IsDailyQuestUnlocked";

namespace {
int RemoteKey(RemoteConfigKey key, int fallback) {
    return Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(key, fallback);
}
}  // namespace

int UIGameView::Remote(int key, int fallback) {
    return RemoteKey(static_cast<RemoteConfigKey>(key), fallback);
}

void UIGameView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_screen", _screen);
}

void UIGameView::Awake() {
    Build();
}

GameScreenLayout* UIGameView::Layout() {
    Build();
    return _layout.Get();
}

void UIGameView::Build() {
    if (_built) return;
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
    if (!go) return;
    go->SetActive(isActive);
    if (handPointer) _handQueue.push_back({element, pointerAngle, std::move(callback)});
}

bool UIGameView::TapHand() {
    if (_handQueue.empty()) return false;
    HandEntry entry = std::move(_handQueue.front());
    _handQueue.erase(_handQueue.begin());
    if (auto* hand = TutorialHand::Instance()) hand->Hide();
    if (entry.callback) entry.callback();
    return true;
}

void UIGameView::SetGameManager(Game::GameManager* gameManager) {
    Unsubscribe();
    // The level's registry goes with its level: nothing here may keep reading it afterwards.
    if (auto* layout = _layout.Get(); layout && !gameManager)
        if (auto* panel = layout->_uiBuffGeneral.Get()) panel->Release();
    _gameManager = gameManager;
    _collectCoinWait.reset();
    CurrentBuffCount = nullptr;
    if (_gameManager) CurrentBuffCount = [gm = _gameManager] { return gm->GetCurrentBuffCount(); };
}

HudWorldState UIGameView::WorldState() const {
    HudWorldState s;
    if (!_gameManager) return s;
    const auto& m = *_gameManager->Model;
    s.world = m.Hotel;
    s.prestigeResetsWorld1 = m.GetPrestigeResetTimes(1);
    s.progress = m.LoadProgress();
    s.level = m.LoadLvl();
    s.dailyQuestUnlocked = IsDailyQuestFlagSet();
    return s;
}

bool UIGameView::IsDailyQuestFlagSet() const {
    Game::Account::StoredValue<bool> flag(kDailyQuestUnlockedKey, false);
    flag.Load();
    return flag.Value();
}

void UIGameView::SetDailyQuestFlag() {
    Game::Account::StoredValue<bool> flag(kDailyQuestUnlockedKey, false);
    flag.SetValue(true);
}

namespace {
Game::Level::CameraController* LevelCamera() {
    return TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
}
}  // namespace

void UIGameView::SetUp() {
    Build();
    using E = UIElement;
    for (E e : {E::EndlessOfferBtn, E::BuffSpeedTimer, E::BuffCarryTimer, E::BuffSpeedStaffTimer,
                E::BuffGeneral, E::RequestBtn, E::DailyQuestBtn})
        ToggleUIElement(e, false);
    ToggleUIElement(E::FundBtn, true);
    for (E e : {E::NoAdsBtn, E::VIPWaitTimer, E::PremiumBtn, E::CollectAllCoins, E::WakeAllClient,
                E::WakeAllStaff, E::PassBtn, E::FundSale})
        ToggleUIElement(e, false);
    ToggleUIElement(E::WorldMap, !_gameManager || _gameManager->CheckUnlockWorldMapCondition());
    for (E e : {E::LiveOpsOfferBtn, E::SEIWallet, E::PetButtons}) ToggleUIElement(e, false);
    const HudWorldState s = WorldState();
    ToggleUIElement(E::SkillTreeBtn,
                    FeatureUnlock::SkillTreeAtSetUp(s, RemoteKey(RemoteConfigKey::skilltree_unlock, 24)));
    StartRefillCycle();

    auto* layout = _layout.Get();
    if (auto* panel = layout ? layout->_uiBuffGeneral.Get() : nullptr) panel->Setup(_gameManager);
    if (_gameManager) {
        Unsubscribe();
        // The compass button follows the camera's list of places worth a look.
        if (auto* cam = LevelCamera()) {
            _compassCamera = Platform::Handle<Game::Level::CameraController>(cam);
            cam->ON_LST_COMPASS_EMPTY() += {this, &UIGameView::OnListCompassEmpty};
            cam->InitPanCompass();
        }
        _gameManager->PROGRESS_CHANGED() += {this, &UIGameView::UnlockButtonCollectAllCoins};
        _gameManager->ROOM_PURCHASED() += {this, &UIGameView::UnlockDailyShopOfferGuide};
        _gameManager->PROGRESS_CHANGED() += {this, &UIGameView::UnlockPassAndGuide};
        if (auto* player = _gameManager->Player.get()) {
            player->TIMER_BUFF_SPEED() += {this, &UIGameView::CountDownBuffSpeed};
            player->TIMER_BUFF_CARRY() += {this, &UIGameView::CountDownBuffCarry};
        }
    }
    StartCollectAllCoinRoutine();
    StartPassRoutine();
}

long long UIGameView::PassRemainSeconds(int startDay, long long nowUtcSeconds, int durationDays) {
    return (static_cast<long long>(startDay) + durationDays) * 86400LL - nowUtcSeconds;
}

void UIGameView::StartPassRoutine() {
    _pass = PassRoutine{};
    _pass.phase = PassRoutine::Phase::WaitSplash;
}

void UIGameView::RecomputePass() {
    if (!_gameManager || !_gameManager->Model) return;
    auto& model = *_gameManager->Model;
    const long long now = Game::Domain::GameModel::NowUtcSeconds();
    const long long today = Game::Domain::GameModel::DayNumber(now);
    const int duration = RemoteKey(RemoteConfigKey::pass_duration, 7);
    const bool unlocked =
        FeatureUnlock::PassUnlocked(WorldState(), RemoteKey(RemoteConfigKey::pass_unlock, 36));
    const long long remain = PassRemainSeconds(model.LoadPassInitDate(), now, duration);
    bool active = false;
    if (remain < 0) {
        _remainSeconds = 0;
        ToggleUIElement(UIElement::PassBtn, false);
    } else if (remain != 0 && today >= model.LoadPassInitDate()) {
        _remainSeconds = remain;
        active = unlocked;
        ToggleUIElement(UIElement::PassBtn, active);
    } else {
        _remainSeconds = std::max(0LL, remain);
        ToggleUIElement(UIElement::PassBtn, false);
    }
    _gameManager->FirePassUpdated(active);
    // A day or more left, or the season over: look again in a minute; else count the last day.
    if (_remainSeconds >= 86400 || _remainSeconds == 0) {
        _pass.phase = PassRoutine::Phase::Wait;
        _pass.wait = 60;
    } else {
        _pass.phase = PassRoutine::Phase::Count;
        _pass.wait = 1;
        _pass.counted = 0;
    }
}

void UIGameView::StepPassRoutine(float dt) {
    switch (_pass.phase) {
        case PassRoutine::Phase::Off:
            return;
        case PassRoutine::Phase::WaitSplash: {
            if (_pass.wait > 0) {
                _pass.wait -= dt;
                return;
            }
            if (SplashScreenHudView::IsSplashScreenOn()) {
                _pass.wait = 1;
                return;
            }
            if (!_gameManager || !_gameManager->Model) return;
            auto& model = *_gameManager->Model;
            const long long today =
                Game::Domain::GameModel::DayNumber(Game::Domain::GameModel::NowUtcSeconds());
            const int span = RemoteKey(RemoteConfigKey::pass_duration, 7) +
                             RemoteKey(RemoteConfigKey::pass_off_interval, 0);
            // A season is due once the last one and its pause are over (a pass never started has
            // day 0, so it starts here).
            if (FeatureUnlock::PassUnlocked(WorldState(), RemoteKey(RemoteConfigKey::pass_unlock, 36)) &&
                today - model.LoadPassInitDate() >= span)
                _gameManager->ResetPass();
            RecomputePass();
            return;
        }
        case PassRoutine::Phase::Wait:
            _pass.wait -= dt;
            if (_pass.wait <= 0) RecomputePass();
            return;
        case PassRoutine::Phase::Count:
            _pass.wait -= dt;
            if (_pass.wait > 0) return;
            _remainSeconds = std::max(0LL, _remainSeconds - 1);
            ++_pass.counted;
            // Re-read the clock every minute, or as soon as the season ends.
            if (_remainSeconds == 0 || _pass.counted >= 60)
                RecomputePass();
            else
                _pass.wait += 1;
            return;
    }
}

void UIGameView::Unsubscribe() {
    if (auto* cam = _compassCamera.Get())
        cam->ON_LST_COMPASS_EMPTY() -= {this, &UIGameView::OnListCompassEmpty};
    _compassCamera = {};
    if (!_gameManager) return;
    _gameManager->PROGRESS_CHANGED() -= {this, &UIGameView::UnlockButtonCollectAllCoins};
    _gameManager->ROOM_PURCHASED() -= {this, &UIGameView::UnlockDailyShopOfferGuide};
    _gameManager->PROGRESS_CHANGED() -= {this, &UIGameView::UnlockPassAndGuide};
    if (auto* player = _gameManager->Player.get()) {
        player->TIMER_BUFF_SPEED() -= {this, &UIGameView::CountDownBuffSpeed};
        player->TIMER_BUFF_CARRY() -= {this, &UIGameView::CountDownBuffCarry};
    }
}

void UIGameView::OnDestroy() {
    Unsubscribe();
    _gameManager = nullptr;
}

void UIGameView::UnlockDailyQuest() {
    const HudWorldState s = WorldState();
    if (!FeatureUnlock::DailyQuestAtLevelStart(s, RemoteKey(RemoteConfigKey::quest_unlock_progress, 66)))
        return;
    SetDailyQuestFlag();
    UITopBar::dailyQuestUnlocked = true;
    ToggleUIElement(UIElement::DailyQuestBtn, true);
}

void UIGameView::UnlockSkillTreeAndGuide(int progress) {
    if (!FeatureUnlock::SkillTreeGuide(WorldState(), progress,
                                       RemoteKey(RemoteConfigKey::skilltree_unlock, 24)))
        return;
    ToggleUIElement(UIElement::SkillTreeBtn, true, true, 90, [this] { OnClickSkillTree(); });
}

void UIGameView::CheckUnlockDailyQuest(int progress) {
    if (!FeatureUnlock::DailyQuestGuide(WorldState(), progress,
                                        RemoteKey(RemoteConfigKey::quest_unlock_progress, 66)))
        return;
    SetDailyQuestFlag();
    UITopBar::dailyQuestUnlocked = true;
    ToggleUIElement(UIElement::DailyQuestBtn, true, true, -90, [this] {
        OnClickDailyQuest();
        SetDailyQuestFlag();
    });
}

void UIGameView::UnlockCompassAndGuide(int level) {
    if (!FeatureUnlock::CompassGuide(WorldState(), level)) return;
    ToggleUIElement(UIElement::CompassBtn, true, true, -90, [this] { StartCompassPan(); });
}

void UIGameView::CheckUnlockFund(int areaNumber) {
    if (!FeatureUnlock::FundGuide(WorldState(), areaNumber)) return;
    ToggleUIElement(UIElement::FundBtn, true, true, -90, [this, areaNumber] {
        // The tap re-checks: a prestige in between ends the guide.
        if (FeatureUnlock::FundGuide(WorldState(), areaNumber)) OpenPopup("MoorvaleFund");
    });
}

void UIGameView::OnListCompassEmpty(bool isEmpty) {
    ToggleUIElement(UIElement::CompassBtn, FeatureUnlock::CompassVisible(WorldState(), isEmpty));
}

void UIGameView::UnlockButtonCollectAllCoins(int progress) {
    if (!FeatureUnlock::CollectAllCoinsGuide(WorldState(), progress,
                                             RemoteKey(RemoteConfigKey::collect_coin, 999)))
        return;
    ToggleUIElement(UIElement::CollectAllCoins, true, true, 90, [this] { OnClickCollectAllCoins(); });
}

void UIGameView::UnlockPassAndGuide(int progress) {
    if (!FeatureUnlock::PassGuide(WorldState(), progress, RemoteKey(RemoteConfigKey::pass_unlock, 36)))
        return;
    ToggleUIElement(UIElement::PassBtn, true, true, 90, [this] { OnClickPass(); });
    if (!_gameManager || !_gameManager->Model) return;
    _gameManager->ResetPass();
    const long long remain =
        PassRemainSeconds(_gameManager->Model->LoadPassInitDate(), Game::Domain::GameModel::NowUtcSeconds(),
                          RemoteKey(RemoteConfigKey::pass_duration, 7));
    _remainSeconds = std::max(0LL, remain);
    _gameManager->FirePassUpdated(true);
}

void UIGameView::UnlockDailyShopOfferGuide(Game::Level::RoomController* room) {
    if (!room) return;
    if (!FeatureUnlock::ShopGuide(WorldState(), room->Number, RemoteKey(RemoteConfigKey::shop_unlock, 999)))
        return;
    ToggleUIElement(UIElement::ShopBtn, true, true, -90, [this] { OnClickShop(); });
}

void UIGameView::UnlockEndlessOfferButton(long long secondsLeft) {
    ToggleUIElement(UIElement::EndlessOfferBtn, secondsLeft > 0);
    if (auto* label = Label(&GameScreenLayout::_txtEndlessOffer))
        label->SetText(HoursMinutesSecondsText(secondsLeft));
}

void UIGameView::ShowButtonWakeAllStaff() {
    ToggleUIElement(UIElement::WakeAllStaff, _gameManager && _gameManager->CheckNumberOfSleepingStaff());
}

void UIGameView::ShowButtonWakeAllClient() {
    ToggleUIElement(UIElement::WakeAllClient, _gameManager && _gameManager->CheckNumberOfSleepingClient());
}

Platform::UI::Text* UIGameView::Label(Platform::Handle<Platform::UI::Text> GameScreenLayout::*field) {
    auto* layout = Layout();
    return layout ? (layout->*field).Get() : nullptr;
}

void UIGameView::CountDownBuff(UIElement badge, Platform::Handle<Platform::UI::Text>& label,
                               int remainSeconds) {
    const int running = CurrentBuffCount ? CurrentBuffCount() : (remainSeconds > 0 ? 1 : 0);
    auto* layout = Layout();
    auto* panel = layout ? layout->_uiBuffGeneral.Get() : nullptr;
    auto closePanel = [&] {
        ToggleUIElement(UIElement::BuffGeneral, false);
        if (panel) panel->ForceClose();
    };
    if (remainSeconds <= 0) {
        if (running == 0) closePanel();
        ToggleUIElement(badge, false);
    } else if (running >= 2) {
        ToggleUIElement(UIElement::BuffGeneral, true);
        ToggleUIElement(badge, false);
    } else {
        closePanel();
        ToggleUIElement(badge, true);
        if (auto* text = label.Get()) text->SetText(MinutesSecondsText(remainSeconds));
    }
}

void UIGameView::CountDownBuffSpeed(int remainSeconds) {
    if (auto* layout = Layout()) CountDownBuff(UIElement::BuffSpeedTimer, layout->_txtCounter, remainSeconds);
}
void UIGameView::CountDownBuffCarry(int remainSeconds) {
    if (auto* layout = Layout())
        CountDownBuff(UIElement::BuffCarryTimer, layout->_txtBuffCarryCounter, remainSeconds);
}
void UIGameView::CountDownBuffSpeedStaff(int remainSeconds) {
    if (auto* layout = Layout())
        CountDownBuff(UIElement::BuffSpeedStaffTimer, layout->_txtBuffSpeedStaffCounter, remainSeconds);
}
void UIGameView::CountDownVIPWaitTime(int remainSeconds) {
    if (auto* label = Label(&GameScreenLayout::_txtVipCounter))
        label->SetText(MinutesSecondsText(remainSeconds));
}

void UIGameView::UnlockVIPButtonAndGuide() {
    ToggleUIElement(UIElement::VIPWaitTimer, true, true, 90, [this] { OnClickVIPBtn(); });
}

void UIGameView::StartCollectAllCoinRoutine() {
    _collectCoinWait = static_cast<float>(RemoteKey(RemoteConfigKey::collect_coin_interval, 60));
}

Game::Level::BonusViewType UIGameView::GetBonusViewTypeFromUIElement(UIElement elem) {
    // RefillToilet 2, RefillSauna 3, RefillTea 5, None 12.
    switch (elem) {
        case UIElement::RefillToilet:
            return static_cast<Game::Level::BonusViewType>(2);
        case UIElement::RefillSauna:
            return static_cast<Game::Level::BonusViewType>(3);
        case UIElement::RefillTeaRoom:
            return static_cast<Game::Level::BonusViewType>(5);
        default:
            return static_cast<Game::Level::BonusViewType>(12);
    }
}

void UIGameView::StartRefillCycle() {
    for (UIElement e : {UIElement::RefillTeaRoom, UIElement::RefillSauna, UIElement::RefillToilet})
        ToggleUIElement(e, false);
    _refill = {};
    _refill.running = true;
}

std::optional<bool> UIGameView::IsRefillOffered(UIElement e) const {
    if (RefillBonusOffered) return RefillBonusOffered(e);
    return std::nullopt;
}

void UIGameView::StepRefillCycle(float dt) {
    if (!_refill.running) return;
    _refill.wait -= dt;
    if (_refill.wait > 0) return;
    _refill.wait = 0;
    static const std::vector<UIElement> kDefaultList = {UIElement::RefillToilet, UIElement::RefillSauna,
                                                        UIElement::RefillTeaRoom};
    auto* layout = _layout.Get();
    const auto& list =
        layout && !layout->_lstRefillElement.empty() ? layout->_lstRefillElement : kDefaultList;
    auto next = [&](float wait) {
        if (_refill.shown != UIElement::None) ToggleUIElement(_refill.shown, false);
        _refill.shown = UIElement::None;
        _refill.shownSeconds = 0;
        ++_refill.index;
        _refill.wait = wait;
    };
    if (RemoteKey(RemoteConfigKey::refill_ads, 2) != 2) {
        for (UIElement e : {UIElement::RefillTeaRoom, UIElement::RefillSauna, UIElement::RefillToilet})
            ToggleUIElement(e, false);
        next(3);
        return;
    }
    const UIElement e = list[static_cast<std::size_t>(_refill.index) % list.size()];
    const auto offered = IsRefillOffered(e);
    if (!offered) {
        next(0.5f);
        return;
    }
    if (*offered && _refill.shownSeconds < 10) {
        ToggleUIElement(e, true);
        _refill.shown = e;
        ++_refill.shownSeconds;
        _refill.wait = 1;
        return;
    }
    // Not offered, or shown its ten seconds: the next one, a frame later at the soonest, so a
    // list with nothing on offer never spins within one frame.
    ToggleUIElement(e, false);
    next(0.f);
    _refill.wait = 1e-4f;
}

void UIGameView::StartRequestPan() {
    auto* camera = LevelCamera();
    if (!camera || !camera->IsTargetingPlayer()) return;
    using Game::Level::PreDefinedTargetName;
    camera->PanPreDefinedTarget(PreDefinedTargetName::Request);
    if (_gameManager && !_gameManager->CheckPlayerHasRequestInventoryType())
        camera->PanPreDefinedTarget(PreDefinedTargetName::RequestUtil);
    auto* tutorial = TutorialCtl::Instance();
    const int soda = static_cast<int>(TutorialSteps::TutSoda);
    if (tutorial && !tutorial->IsStepComplete(soda)) tutorial->EnableTutorialAsync(soda);
}

void UIGameView::UnclockClientSleepGuide(Platform::Transform* target) {
    if (!target) return;
    const int step = static_cast<int>(TutorialSteps::TutClientSleep);
    if (auto* tutorial = TutorialCtl::Instance()) {
        tutorial->SetTutorialPosition(step, target->position());
        tutorial->EnableTutorialAsync(step);
    }
    auto* camera = LevelCamera();
    if (!camera) return;
    // The camera goes to the guest and stays there a moment before it zooms back out.
    camera->ForceGoToTarget(target, false);
    Platform::Handle<Game::Level::CameraController> cam(camera);
    Platform::Tweening::TweenManager::Instance().DelayedCall(
        1.5f,
        [cam] {
            if (auto* c = cam.Get()) c->SetAutoZoomOut(true);
        },
        true);
}

void UIGameView::Update() {
    StepRefillCycle(Platform::Time::unscaledDeltaTime());
    StepPassRoutine(Platform::Time::unscaledDeltaTime());
    if (_collectCoinWait) {
        *_collectCoinWait -= Platform::Time::unscaledDeltaTime();
        if (*_collectCoinWait <= 0) {
            _collectCoinWait.reset();
            ToggleUIElement(UIElement::CollectAllCoins,
                            FeatureUnlock::CollectAllCoinsAvailable(
                                WorldState(), RemoteKey(RemoteConfigKey::collect_coin, 999)));
        }
    }
}

bool UIGameView::OpenPopup(const std::string& name) {
    // A popup the database lacks is logged by the popup manager and nothing opens.
    return Dask::UI::UIManager::ShowPopup(name);
}

void UIGameView::OnClickSkillTree() {
    OpenPopup("SkillTree");
}
void UIGameView::OnClickShop() {
    OpenPopup("Shop");
}
void UIGameView::OnClickShopLiveOps() {
    OpenPopup("Shop");
}
void UIGameView::OnClickDailyQuest() {
    OpenPopup("DailyQuest");
}
void UIGameView::OnClickOpenSEIWallet() {
    OpenPopup("SEIWalletTask");
}
void UIGameView::OnClickPass() {
    OpenPopup("MoorvalePass");
}
void UIGameView::OnClickLiveOpsPopup() {
    OpenPopup("LiveOpsPopup");
}
void UIGameView::OnClickMoorvaleFund() {
    const bool area2 = _gameManager && _gameManager->IsAreaUnlocked(2);
    if (FeatureUnlock::FundOpens(WorldState(), area2)) OpenPopup("MoorvaleFund");
}
void UIGameView::OnClickNoAdsBtn() {
    Game::Log::Info("[UIGameView] The current offer opens with the shop");
}
void UIGameView::OnClickPremiumPack() {
    Game::Log::Info("[UIGameView] The current offer opens with the shop");
}
void UIGameView::OnClickVIPBtn() {
    if (auto* camera = LevelCamera()) camera->PanPreDefinedTarget(Game::Level::PreDefinedTargetName::VIP);
}
void UIGameView::StartCompassPan() {
    if (auto* camera = LevelCamera()) camera->PanCompass();
}
void UIGameView::OnClickCollectAllCoins() {
    OpenPopup("AdsRewards");
}
void UIGameView::OnClickWakeAllClient() {
    OpenPopup("AdsRewards");
}
void UIGameView::OnClickWakeAllStaff() {
    OpenPopup("AdsRewards");
}
void UIGameView::OnClickShowWorldMap() {
    OpenPopup("WorldMapPopup");
}
void UIGameView::OnClickLiveOpOffer() {
    OpenPopup("LiveOpsOfferPopup");
}
void UIGameView::OnClickEndlessOffer() {
    // No endless-offer window is known before the live events run, so nothing opens.
    Game::Log::Info("[UIGameView] No endless-offer window ends within a day");
}
void UIGameView::OnClickFundSale() {
    OpenPopup("FundPopup");
}

void UIGameView::OnClickHotels() {
    OpenPopup("WorldMapPopup");
}
void UIGameView::OnClickDeveloper() {
    if (onDeveloperButton) onDeveloperButton();
}
void UIGameView::OnClickRefill() {
    OpenPopup("AdsRewards");
}
void UIGameView::OnClickRequest() {
    StartRequestPan();
}
void UIGameView::OnClickPet() {
    Game::Log::Info("[UIGameView] No pet is equipped");
}

bool UIGameView::InvokeHandler(const std::string& handler) {
    static const std::map<std::string, void (UIGameView::*)()> handlers = {
        {"OnClickSkillTree", &UIGameView::OnClickSkillTree},
        {"OnClickShop", &UIGameView::OnClickShop},
        {"OnClickShopLiveOps", &UIGameView::OnClickShopLiveOps},
        {"OnClickDailyQuest", &UIGameView::OnClickDailyQuest},
        {"OnClickOpenSEIWallet", &UIGameView::OnClickOpenSEIWallet},
        {"OnClickPass", &UIGameView::OnClickPass},
        {"OnClickLiveOpsPopup", &UIGameView::OnClickLiveOpsPopup},
        {"OnClickMoorvaleFund", &UIGameView::OnClickMoorvaleFund},
        {"OnClickNoAdsBtn", &UIGameView::OnClickNoAdsBtn},
        {"OnClickPremiumPack", &UIGameView::OnClickPremiumPack},
        {"OnClickVIPBtn", &UIGameView::OnClickVIPBtn},
        {"StartCompassPan", &UIGameView::StartCompassPan},
        {"OnClickCollectAllCoins", &UIGameView::OnClickCollectAllCoins},
        {"OnClickWakeAllClient", &UIGameView::OnClickWakeAllClient},
        {"OnClickWakeAllStaff", &UIGameView::OnClickWakeAllStaff},
        {"OnClickShowWorldMap", &UIGameView::OnClickShowWorldMap},
        {"OnClickLiveOpOffer", &UIGameView::OnClickLiveOpOffer},
        {"OnClickEndlessOffer", &UIGameView::OnClickEndlessOffer},
        {"OnClickFundSale", &UIGameView::OnClickFundSale},
        {"OnClickBuffGeneral", nullptr},
        {"OnClickHotels", &UIGameView::OnClickHotels},
        {"OnClickDeveloper", &UIGameView::OnClickDeveloper},
        {"OnClickRefillToiletPaper", &UIGameView::OnClickRefill},
        {"OnClickRefillSaunaCoal", &UIGameView::OnClickRefill},
        {"OnClickRefillTeaRoom", &UIGameView::OnClickRefill},
        {"OnClickRequest", &UIGameView::OnClickRequest},
        {"OnClickPetFollowPlayer", &UIGameView::OnClickPet},
    };
    auto it = handlers.find(handler);
    if (it == handlers.end()) return false;
    if (it->second) {
        (this->*(it->second))();
    } else if (auto* layout = Layout(); layout && layout->_uiBuffGeneral.Get()) {
        layout->_uiBuffGeneral.Get()->OnClickButton();
    }
    return true;
}

}  // namespace Game::UI
