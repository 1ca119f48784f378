/*
 * Brings feature buttons onto the screen as the player progresses and sets what their guided tap
 * does. The unlocks that depend on progress share one path: ask a FeatureUnlock rule with the
 * screen's current world state, return if it says no, do the setup the feature needs, then toggle
 * the element. The collect-all-coins wait is the only state that changes here, and it runs down
 * only when Step is called. The camera guides at the end work with the level camera and the
 * tutorial controller, either of which may be absent.
 */
#include "game/hud/GameScreenGuides.h"

#include "game/account/StoredValue.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/hud/FeatureUnlock.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialSteps.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/UISkillTreePopup.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIFundPopup.h"
#include "game/shop/UIShopPopup.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Game::UI {

using Brisko::Analytics::RemoteConfigKey;

const std::string GameScreenGuides::kDailyQuestUnlockedKey = "IsDailyQuestUnlocked";

// Loads the stored value at each call instead of caching it, so a flag set under the same key in
// between is seen.
bool GameScreenGuides::IsDailyQuestFlagSet() const {
    Game::Account::StoredValue<bool> flag(kDailyQuestUnlockedKey, false);
    flag.Load();
    return flag.Value();
}

void GameScreenGuides::SetDailyQuestFlag() {
    Game::Account::StoredValue<bool> flag(kDailyQuestUnlockedKey, false);
    flag.SetValue(true);
}

// The button appears here without a guided tap. CheckUnlockDailyQuest does the same setup under
// its own rule and adds the guide.
void GameScreenGuides::UnlockDailyQuest() {
    const HudWorldState s = _screen.WorldState();
    if (!FeatureUnlock::DailyQuestAtLevelStart(
            s, UIGameView::Remote(RemoteConfigKey::quest_unlock_progress, 66)))
        return;
    SetDailyQuestFlag();
    if (auto* quests = Game::Progression::DailyQuestController::Find()) quests->Initialize();
    _screen.ToggleUIElement(UIElement::DailyQuestBtn, true);
}

void GameScreenGuides::UnlockSkillTreeAndGuide(int progress) {
    if (!FeatureUnlock::SkillTreeGuide(_screen.WorldState(), progress,
                                       UIGameView::Remote(RemoteConfigKey::skilltree_unlock, 24)))
        return;
    // The guided tap opens the tree pointing at its unlock control.
    _screen.ToggleUIElement(UIElement::SkillTreeBtn, true, true, 90, [] {
        auto param = std::make_shared<Game::Progression::UISkillTreePopup::Param>();
        param->TutStage = Game::UI::UIPopupOrl::PopupTutName::UpgradeSkillTree;
        UIGameView::OpenPopup("SkillTree", param);
    });
}

void GameScreenGuides::CheckUnlockDailyQuest(int progress) {
    if (!FeatureUnlock::DailyQuestGuide(_screen.WorldState(), progress,
                                        UIGameView::Remote(RemoteConfigKey::quest_unlock_progress, 66)))
        return;
    // The flag and the controller come first, so the button does not appear before the quests are
    // initialised.
    SetDailyQuestFlag();
    if (auto* quests = Game::Progression::DailyQuestController::Find()) quests->Initialize();
    _screen.ToggleUIElement(UIElement::DailyQuestBtn, true, true, -90, [this] {
        _screen.Buttons().OnClickDailyQuest();
        SetDailyQuestFlag();
    });
}

void GameScreenGuides::UnlockCompassAndGuide(int level) {
    if (!FeatureUnlock::CompassGuide(_screen.WorldState(), level)) return;
    _screen.ToggleUIElement(UIElement::CompassBtn, true, true, -90,
                            [this] { _screen.Buttons().StartCompassPan(); });
}

void GameScreenGuides::CheckUnlockFund(int areaNumber) {
    if (!FeatureUnlock::FundGuide(_screen.WorldState(), areaNumber)) return;
    // The controller is initialised only if it exists; the button is shown either way.
    if (Game::Shop::MoorvaleFundController::IsInstanceValid())
        Game::Shop::MoorvaleFundController::Instance()->Init();
    _screen.ToggleUIElement(UIElement::FundBtn, true, true, -90, [this, areaNumber] {
        // The tap re-checks: a prestige in between ends the guide.
        if (FeatureUnlock::FundGuide(_screen.WorldState(), areaNumber)) {
            auto param = std::make_shared<Game::Shop::UIFundPopup::Param>();
            param->TutStage = Game::UI::UIPopupOrl::PopupTutName::ClaimFund;
            UIGameView::OpenPopup("MoorvaleFund", param);
        }
    });
}

// The list is only one input: CompassVisible also weighs the world state, and its answer can show
// or hide the button, with no guide.
void GameScreenGuides::OnListCompassEmpty(bool isEmpty) {
    _screen.ToggleUIElement(UIElement::CompassBtn,
                            FeatureUnlock::CompassVisible(_screen.WorldState(), isEmpty));
}

// The guided tap runs the ordinary button handler, so a successful collect starts the wait here as
// well.
void GameScreenGuides::UnlockButtonCollectAllCoins(int progress) {
    if (!FeatureUnlock::CollectAllCoinsGuide(_screen.WorldState(), progress,
                                             UIGameView::Remote(RemoteConfigKey::collect_coin, 999)))
        return;
    _screen.ToggleUIElement(UIElement::CollectAllCoins, true, true, 90,
                            [this] { _screen.Buttons().OnClickCollectAllCoins(); });
}

// The rule is asked with the room's number instead of a progress value, so a null room is ignored.
void GameScreenGuides::UnlockDailyShopOfferGuide(Game::Level::RoomController* room) {
    if (!room) return;
    if (!FeatureUnlock::ShopGuide(_screen.WorldState(), room->Number,
                                  UIGameView::Remote(RemoteConfigKey::shop_unlock, 999)))
        return;
    _screen.ToggleUIElement(UIElement::ShopBtn, true, true, -90, [] {
        // The guide's tap opens the free deals with the first deal pointed at.
        auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
        param->openShopItem = Game::Shop::ShopItem::Free;
        param->TutStage = UIPopupOrl::PopupTutName::UseDailyShopOffer;
        UIGameView::OpenPopup("Shop", param);
    });
}

// Asks no rule, so the caller decides when it is due. It shows the same VIPWaitTimer element that
// GameScreenCountdowns::OnVipWait toggles, so the end of a wait hides it again.
void GameScreenGuides::UnlockVIPButtonAndGuide() {
    _screen.ToggleUIElement(UIElement::VIPWaitTimer, true, true, 90,
                            [this] { _screen.Buttons().OnClickVIPBtn(); });
}

// Sets the wait to its full length even when one is running: a second call restarts it and does
// not add to it.
void GameScreenGuides::ShowCollectAllCoin() {
    _collectCoinWait = static_cast<float>(UIGameView::Remote(RemoteConfigKey::collect_coin_interval, 60));
}

// Takes the passed time off the wait and decides when it reaches 0. From 60 s in steps of 0.5 s,
// the 120th step gets there; an interval of 0 is decided at the first step.
void GameScreenGuides::Step(float unscaledDeltaTime) {
    if (!_collectCoinWait) return;
    *_collectCoinWait -= unscaledDeltaTime;
    if (*_collectCoinWait > 0) return;
    // Cleared before the toggle so that the next Step returns at its first line; otherwise the
    // rule would be asked and the element toggled again at every step. A refusal by the rule hides
    // the button.
    _collectCoinWait.reset();
    _screen.ToggleUIElement(
        UIElement::CollectAllCoins,
        FeatureUnlock::CollectAllCoinsAvailable(_screen.WorldState(),
                                                UIGameView::Remote(RemoteConfigKey::collect_coin, 999)));
}

void GameScreenGuides::StartRequestPan() {
    auto* camera = UIGameView::LevelCamera();
    // A tap counts only while the camera is on the player, so tapping during another pan does not
    // start a new one.
    if (!camera || !camera->IsTargetingPlayer()) return;
    using Game::Level::PreDefinedTargetName;
    camera->PanPreDefinedTarget(PreDefinedTargetName::Request);
    auto* gm = _screen.Manager();
    // The second pan is for a player who lacks the requested item; without a manager that cannot
    // be asked, and only the first pan is made.
    if (gm && !gm->CheckPlayerHasRequestInventoryType())
        camera->PanPreDefinedTarget(PreDefinedTargetName::RequestUtil);
    auto* tutorial = TutorialCtl::Instance();
    const int soda = static_cast<int>(TutorialSteps::TutSoda);
    // Once the soda step is complete, the tap only moves the camera.
    if (tutorial && !tutorial->IsStepComplete(soda)) tutorial->EnableTutorialAsync(soda);
}

void GameScreenGuides::UnclockClientSleepGuide(Platform::Transform* target) {
    if (!target) return;
    const int step = static_cast<int>(TutorialSteps::TutClientSleep);
    if (auto* tutorial = TutorialCtl::Instance()) {
        // The position is set before the step is enabled, so the step starts at the guest and not
        // where it pointed before. A missing tutorial controller does not stop the camera move
        // below.
        tutorial->SetTutorialPosition(step, target->position());
        tutorial->EnableTutorialAsync(step);
    }
    auto* camera = UIGameView::LevelCamera();
    if (!camera) return;
    // The camera goes to the guest and stays there a moment before it zooms back out.
    camera->ForceGoToTarget(target, false);
    // The camera may be destroyed within the 1.5 s, so the delayed call holds a Handle and skips
    // the zoom when the camera is gone.
    Platform::Handle<Game::Level::CameraController> cam(camera);
    Platform::Tweening::TweenManager::Instance().DelayedCall(
        1.5f,
        [cam] {
            if (auto* c = cam.Get()) c->SetAutoZoomOut(true);
        },
        true);
}

}  // namespace Game::UI
