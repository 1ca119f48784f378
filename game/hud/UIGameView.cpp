#include "game/hud/UIGameView.h"

#include <algorithm>

#include "game/account/StoredValue.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/TutorialSteps.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/hud/UITopBar.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusStates.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/MoorvalePassIconController.h"
#include "game/liveops/UILiveOpsController.h"
#include "game/progression/DailyQuestController.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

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

    auto* layout = _layout.Get();
    if (auto* panel = layout ? layout->_uiBuffGeneral.Get() : nullptr) panel->Setup(_gameManager);
    if (auto* widget = LiveOpsUIController()) widget->SetUp();
    Unsubscribe();
    SubscribeLevelSources();
    if (_gameManager) {
        _gameManager->PROGRESS_CHANGED() += {this, &UIGameView::UnlockButtonCollectAllCoins};
        _gameManager->ROOM_PURCHASED() += {this, &UIGameView::UnlockDailyShopOfferGuide};
        _gameManager->PROGRESS_CHANGED() += {this, &UIGameView::UnlockPassAndGuide};
        if (auto* player = _gameManager->Player.get()) {
            player->TIMER_BUFF_SPEED() += {this, &UIGameView::CountDownBuffSpeed};
            player->TIMER_BUFF_CARRY() += {this, &UIGameView::CountDownBuffCarry};
        }
        if (auto* utility = _gameManager->Utility)
            utility->TIMER_BUFF_SPEED_STAFF() += {this, &UIGameView::CountDownBuffSpeedStaff};
        if (auto* vip = _gameManager->VIPCustomer) {
            vip->TIMER_WAIT_RUN() += {this, &UIGameView::CountDownVIPWaitTime};
            vip->VIP_WAIT() += {this, &UIGameView::OnVipWait};
            vip->VIP_HAND_TUT() += {this, &UIGameView::UnlockVIPButtonAndGuide};
        }
        // The pet's job buttons are for a pet of rarity 3 or more, equipped before or after this.
        if (auto* pet = _gameManager->PetController) {
            ToggleUIElement(UIElement::PetButtons, pet->PetButtonsShown());
            pet->PET_BUTTONS() += {this, &UIGameView::OnPetButtons};
        }
    }
    SwitchRefillBonus();
    ShowCollectAllCoin();
    StartPassRoutine();
}

void UIGameView::SubscribeLevelSources() {
    // The compass follows the level camera's list, which reports its emptiness at once.
    if (auto* old = _compassCamera.Get())
        old->ON_LST_COMPASS_EMPTY() -= {this, &UIGameView::OnListCompassEmpty};
    _compassCamera = {};
    if (_gameManager && TutorialCtl::IsInstanceValid())
        if (auto* cam = TutorialCtl::Instance()->CameraController()) {
            _compassCamera = Platform::Handle<Game::Level::CameraController>(cam);
            cam->ON_LST_COMPASS_EMPTY() += {this, &UIGameView::OnListCompassEmpty};
            cam->InitPanCompass();
        }
    // The endless offer's countdown comes from the live-event manager, which outlives levels.
    using Game::LiveOps::LiveOpsManager;
    if (!_liveOps.Get() && LiveOpsManager::IsInstanceValid()) {
        _liveOps = Platform::Handle<LiveOpsManager>(LiveOpsManager::Instance());
        _liveOps.Get()->ON_ENDLESS_OFFER_TIME_CHANGE() += {this, &UIGameView::UnlockEndlessOfferButton};
    }
}

void UIGameView::OnVipWait(bool isStart) {
    ToggleUIElement(UIElement::VIPWaitTimer, isStart);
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
    if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
    if (active) FireEffectsAddPassProgress(model.LoadPassProgress(), 0);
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
            if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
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
    if (auto* utility = _gameManager->Utility)
        utility->TIMER_BUFF_SPEED_STAFF() -= {this, &UIGameView::CountDownBuffSpeedStaff};
    if (auto* vip = _gameManager->VIPCustomer) {
        vip->TIMER_WAIT_RUN() -= {this, &UIGameView::CountDownVIPWaitTime};
        vip->VIP_WAIT() -= {this, &UIGameView::OnVipWait};
        vip->VIP_HAND_TUT() -= {this, &UIGameView::UnlockVIPButtonAndGuide};
    }
    if (auto* pet = _gameManager->PetController) pet->PET_BUTTONS() -= {this, &UIGameView::OnPetButtons};
}

void UIGameView::OnPetButtons(bool shown) {
    ToggleUIElement(UIElement::PetButtons, shown);
}

void UIGameView::OnDestroy() {
    Unsubscribe();
    if (auto* liveOps = _liveOps.Get())
        liveOps->ON_ENDLESS_OFFER_TIME_CHANGE() -= {this, &UIGameView::UnlockEndlessOfferButton};
    _gameManager = nullptr;
}

void UIGameView::UnlockDailyQuest() {
    const HudWorldState s = WorldState();
    if (!FeatureUnlock::DailyQuestAtLevelStart(s, RemoteKey(RemoteConfigKey::quest_unlock_progress, 66)))
        return;
    SetDailyQuestFlag();
    Game::Progression::DailyQuestController::Initialize();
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
    Game::Progression::DailyQuestController::Initialize();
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
    if (Game::Shop::MoorvaleFundController::IsInstanceValid())
        Game::Shop::MoorvaleFundController::Instance()->Init();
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
    if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
}

Game::LiveOps::MoorvalePassIconController* UIGameView::PassIcon() {
    auto* layout = Layout();
    return layout ? layout->_passIconController.Get() : nullptr;
}

void UIGameView::FireEffectsAddPassProgress(int prevProgress, int progressChanged) {
    const int points = prevProgress + progressChanged;
    auto* manager = UIDoJumpManager::IsInstanceValid() ? UIDoJumpManager::Instance() : nullptr;
    auto it = _dctUIElement.find(UIElement::PassBtn);
    auto* button = it == _dctUIElement.end() ? nullptr : it->second.Get();
    auto* from = gameObject()->GetComponent<Platform::UI::RectTransform>();
    auto* to = button ? button->GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (!manager || !from || !to) {
        ShowPassProgress(points);
        return;
    }
    PathSetting path;
    path.Info = Orl::OrlItem(Orl::OrlItemType::Pass, progressChanged);
    path.From = Platform::Handle<Platform::UI::RectTransform>(from);
    path.To = Platform::Handle<Platform::UI::RectTransform>(to);
    path.Count = std::min(progressChanged, 10);
    manager->Play(path, [self = Platform::Handle<UIGameView>(this), points] {
        if (auto* view = self.Get()) view->ShowPassProgress(points);
    });
}

namespace {
bool ListHolds(const std::string& joined, int level) {
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('_', start), joined.size());
        if (joined.compare(start, end - start, std::to_string(level)) == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

void UIGameView::ShowPassProgress(int points) {
    const auto& pass = Orl::Config::ConfigManager::ConfigPass;
    const int levels = static_cast<int>(pass.Records().size());
    if (levels == 0 || !_gameManager || !_gameManager->Model) return;
    const auto& model = *_gameManager->Model;
    const bool premium = model.LoadPassPremiumPurchased();
    const std::string claimedFree = model.LoadPassListRewardClaimedFree();
    const std::string claimedPremium = model.LoadPassListRewardClaimedPremium();
    auto* icon = PassIcon();
    auto* notices = NoticeManager::IsInstanceValid() ? NoticeManager::Instance() : nullptr;
    for (int level = 1; level < levels; ++level) {
        const auto* here = pass.GetByLevel(level);
        const auto* next = pass.GetByLevel(level + 1);
        if (!here || !next) break;
        // A reached level whose reward waits lights the badge. Below the first level's total no
        // level is reached, and none may say a reward waits.
        if (notices && here->CumReq <= points &&
            ((premium && !ListHolds(claimedPremium, level)) || !ListHolds(claimedFree, level)))
            notices->TriggerEvent(Notice::PassLevelUp, 1);
        if (here->CumReq <= points && points < next->CumReq) {
            if (icon) {
                icon->SetTextLevel(level);
                const float toNext = next->Requirement > 0
                                         ? static_cast<float>(points - here->CumReq) / next->Requirement
                                         : 1.f;
                icon->SetSlider(toNext, true);
            }
            return;
        }
    }
    const auto* last = pass.GetByLevel(levels);
    if (icon && last && points >= last->CumReq) {
        icon->SetTextLevel(levels);
        icon->SetSlider(1.f, false);
    }
}

void UIGameView::UnlockDailyShopOfferGuide(Game::Level::RoomController* room) {
    if (!room) return;
    if (!FeatureUnlock::ShopGuide(WorldState(), room->Number, RemoteKey(RemoteConfigKey::shop_unlock, 999)))
        return;
    ToggleUIElement(UIElement::ShopBtn, true, true, -90, [this] { OnClickShop(); });
}

void UIGameView::UnlockEndlessOfferButton(int64_t secondsLeft) {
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

void UIGameView::ShowCollectAllCoin() {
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

void UIGameView::SwitchRefillBonus() {
    for (UIElement e : {UIElement::RefillTeaRoom, UIElement::RefillSauna, UIElement::RefillToilet})
        ToggleUIElement(e, false);
    _refill = {};
    _refill.running = true;
}

std::optional<bool> UIGameView::IsRefillOffered(UIElement e) const {
    if (RefillBonusOffered) return RefillBonusOffered(e);
    // The level's bonus of the button's kind, when the level has one.
    if (!_gameManager) return std::nullopt;
    const auto kind = GetBonusViewTypeFromUIElement(e);
    for (auto* bonus : _gameManager->Bonuses)
        if (bonus && bonus->ViewType == kind) return bonus->IsBonusShowState();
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

bool UIGameView::OpenPopup(const std::string& name, Dask::UI::UIPopupParamPtr param) {
    if (PopupOpener) return PopupOpener(name, std::move(param));
    // A popup the database lacks is logged by the popup manager and nothing opens.
    return Dask::UI::UIManager::ShowPopup(name, std::move(param));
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
namespace {
// The pass popup comes with the season pass; when it hides, the button shows the stored points again.
Platform::Async::Task<void> ShowPassThenProgress(Platform::Handle<UIGameView> self) {
    co_await Dask::UI::UIManager::ShowPopupWaitToHide("MoorvalePass");
    auto* view = self.Get();
    if (!view) co_return;
    if (auto* gm = view->Manager(); gm && gm->Model)
        view->FireEffectsAddPassProgress(gm->Model->LoadPassProgress(), 0);
}
}  // namespace

void UIGameView::OnClickPass() {
    Platform::Async::Forget(ShowPassThenProgress(Platform::Handle<UIGameView>(this)));
}
void UIGameView::OnClickLiveOpsPopup() {
    OpenPopup("LiveOpsPopup");
}
void UIGameView::OnClickMoorvaleFund() {
    const bool area2 = _gameManager && _gameManager->IsAreaUnlocked(2);
    if (FeatureUnlock::FundOpens(WorldState(), area2)) OpenPopup("MoorvaleFund");
}
namespace {
void ShowCurrentOffer() {
    auto* shop = Game::Shop::ShopIAPController::IsInstanceValid() ? Game::Shop::ShopIAPController::Instance()
                                                                  : nullptr;
    if (!shop) {
        Game::Log::Info("[UIGameView] No shop: the offer button opens nothing");
        return;
    }
    shop->OnClickOfferButton([] {
        if (auto* offers = Game::Shop::OfferController::Instance()) offers->ToggleUIOfferButton();
    });
}
}  // namespace

void UIGameView::OnClickNoAdsBtn() {
    ShowCurrentOffer();
}
void UIGameView::OnClickPremiumPack() {
    ShowCurrentOffer();
}
void UIGameView::OnClickVIPBtn() {
    if (auto* camera = LevelCamera()) camera->PanPreDefinedTarget(Game::Level::PreDefinedTargetName::VIP);
}
void UIGameView::StartCompassPan() {
    if (auto* camera = LevelCamera()) camera->PanCompass();
}
void UIGameView::OnClickCollectAllCoins() {
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = Game::Level::BonusViewType::CollectAllCoins;
    Platform::Handle<UIGameView> self(this);
    param->OnCloseCallback = [self](bool isSuccess, bool) {
        auto* view = self.Get();
        if (!view || !isSuccess) return;
        view->ShowCollectAllCoin();
        view->ToggleUIElement(UIElement::CollectAllCoins, false);
    };
    OpenPopup("AdsRewards", param);
}
void UIGameView::OnClickWakeAllClient() {
    // The bonus popup wakes them; its close has nothing left to do here.
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = Game::Level::BonusViewType::WakeAllClient;
    OpenPopup("AdsRewards", param);
}
void UIGameView::OnClickWakeAllStaff() {
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = Game::Level::BonusViewType::WakeAllStaff;
    OpenPopup("AdsRewards", param);
}
void UIGameView::OnClickShowWorldMap() {
    OpenPopup("WorldMapPopup");
}
void UIGameView::OnClickLiveOpOffer() {
    OpenPopup("LiveOpsOfferPopup");
}
void UIGameView::OnClickEndlessOffer() {
    using Game::LiveOps::LiveOpsManager;
    if (!LiveOpsManager::IsInstanceValid()) return;
    const auto* liveOps = LiveOpsManager::Instance();
    const int64_t now = liveOps->_serverTime;
    // The first window that ends within the next day.
    std::optional<int64_t> end;
    for (int64_t e : liveOps->_endlessOfferEnd)
        if (e - now > 0 && e - now <= 86400) {
            end = e;
            break;
        }
    if (!end) {
        Game::Log::Info("[UIGameView] No endless-offer window ends within a day");
        return;
    }
    const auto& nodes = Orl::Config::ConfigManager::ConfigEndlessOffer;
    if (liveOps->endlessOfferProgress >= static_cast<int>(nodes.Records().size())) return;
    // The endless-offer popup comes with the live events; its window end is what it would be given.
    Game::Log::Info("[UIGameView] Endless offer until " + std::to_string(*end));
    OpenPopup("EndlessOfferPopup");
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
void UIGameView::OnClickRefillToiletPaper() {
    OnClickRefillBonus(Game::Level::BonusViewType::RefillToilet);
}
void UIGameView::OnClickRefillSaunaCoal() {
    OnClickRefillBonus(Game::Level::BonusViewType::RefillSauna);
}
void UIGameView::OnClickRefillTeaRoom() {
    OnClickRefillBonus(Game::Level::BonusViewType::RefillTea);
}

void UIGameView::OnClickRefillBonus(Game::Level::BonusViewType kind) {
    using Game::Level::BonusController;
    using Game::Level::BonusViewType;
    BonusController* bonus = nullptr;
    if (_gameManager)
        for (auto* b : _gameManager->Bonuses)
            if (b && b->ViewType == kind) bonus = b;
    if (!bonus) {
        Game::Log::Warning("[UIGameView] The level has no refill bonus of kind " +
                           std::to_string(static_cast<int>(kind)));
        return;
    }
    if (auto* player = _gameManager->Player.get()) player->Pause();
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = kind;
    param->FromUI = true;
    Game::GameManager* gm = _gameManager;
    Game::Level::ItemController* spot = bonus->BuySpot;
    // The level may be gone by the time the popup closes: the bonus is looked up again then.
    param->OnCloseCallback = [self = Platform::Handle<UIGameView>(this), gm, kind, spot](bool isSuccess,
                                                                                         bool) {
        auto* view = self.Get();
        if (!view || view->_gameManager != gm || !gm) return;
        BonusController* taken = nullptr;
        for (auto* b : gm->Bonuses)
            if (b && b->ViewType == kind) taken = b;
        if (!taken || taken->BuySpot != spot) return;
        if (!isSuccess) {
            if (spot) gm->AddItem(spot);
            return;
        }
        if (spot) gm->RemoveItem(spot);
        switch (kind) {
            case BonusViewType::RefillToilet:
                taken->SwitchToState(std::make_unique<Game::Level::RefillToiletHideState>());
                break;
            case BonusViewType::RefillSauna:
                taken->SwitchToState(std::make_unique<Game::Level::RefillSaunaHideState>());
                break;
            default:
                taken->SwitchToState(std::make_unique<Game::Level::RefillTeaRoomHideState>());
                break;
        }
    };
    OpenPopup("AdsRewards", param);
}
void UIGameView::OnClickRequest() {
    StartRequestPan();
}
void UIGameView::SetPetAction(int mode) {
    auto* pet = _gameManager ? _gameManager->PetController : nullptr;
    if (!pet) {
        Game::Log::Info("[UIGameView] No pet is equipped");
        return;
    }
    pet->SetPetAction(static_cast<Game::Level::PetActionModes>(mode));
}
void UIGameView::OnClickPetFollowPlayer() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::FollowPlayer));
}
void UIGameView::OnClickPetCollectCoins() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::CollectCoins));
}
void UIGameView::OnClickPetServeVIPRequest() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::ServeRequestVIP));
}

Game::LiveOps::UILiveOpsController* UIGameView::LiveOpsUIController() {
    auto* layout = Layout();
    return layout ? layout->_liveOpsUIController.Get() : nullptr;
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
        {"OnClickRefillToiletPaper", &UIGameView::OnClickRefillToiletPaper},
        {"OnClickRefillSaunaCoal", &UIGameView::OnClickRefillSaunaCoal},
        {"OnClickRefillTeaRoom", &UIGameView::OnClickRefillTeaRoom},
        {"OnClickRequest", &UIGameView::OnClickRequest},
        {"OnClickPetFollowPlayer", &UIGameView::OnClickPetFollowPlayer},
        {"OnClickPetCollectCoins", &UIGameView::OnClickPetCollectCoins},
        {"OnClickPetServeVIPRequest", &UIGameView::OnClickPetServeVIPRequest},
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
