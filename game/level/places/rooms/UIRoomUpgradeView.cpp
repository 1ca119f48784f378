/*
 * Drives one showing of the decor choice. OnShowing takes the room from the parameter, stops the
 * joystick, fills the three option slots and previews the first look. Previews only redraw the
 * room; OnOptionClick saves the look, plays the hop and goes on to OnOptionChosen, which books the
 * progress, frees camera and joystick, runs the room's callback and returns to the game screen.
 * The clicked flag limits a showing to one choice, and _room stays set after hiding because
 * AddPassProgress still needs it.
 */
#include "game/level/places/rooms/UIRoomUpgradeView.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameView.h"
#include "game/hud/RateUsManager.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUpgradeItem.h"
#include "game/services/NativeAdSlotsManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

REGISTER_COMPONENT(UIRoomUpgradeView);

namespace {

Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

// Acts only when the state differs, so repeated calls do not switch the joystick again.
void SetJoystick(Game::UI::GameView* gameView, bool on) {
    if (gameView)
        if (auto* stick = gameView->Joystick(); stick && stick->enabled() != on) stick->SetEnabled(on);
}

Game::Services::NativeAdSlotsManager* NativeAds() {
    return Game::Services::NativeAdSlotsManager::IsInstanceValid()
               ? Game::Services::NativeAdSlotsManager::Instance()
               : nullptr;
}

// The room's own jumps: they end with the room when its level goes first.
void JumpTo(RoomController& room, Platform::Transform* t, Platform::Vector3 to, float duration) {
    // One hop with a jump power of 1.0, ending at the given local position. Tracking it in the
    // room's Delays ties the tween to the room, not to this view.
    if (t) room.Delays.Track(Platform::Tweening::DOLocalJump(t, to, 1.0f, 1, duration));
}

void JumpInPlace(RoomController& room, Platform::Transform* t, float duration) {
    if (t) JumpTo(room, t, t->localPosition(), duration);
}

}  // namespace

void UIRoomUpgradeView::VisitFields(Platform::FieldVisitor& v) {
    UIView::VisitFields(v);
    v.Field("_txtLevel", _txtLevel)
        .Field("_lstRoomItem", _lstRoomItem)
        .Field("_lstRoomItemAds", _lstRoomItemAds)
        .Field("_lstRoomItemAdsGem", _lstRoomItemAdsGem)
        .Field("_adHolder", _adHolder)
        .Field("_viewManager", _viewManager)
        .Field("_gameView", _gameView);
}

// Handles that are already set are kept; one that is still empty is looked up again at the next
// showing.
void UIRoomUpgradeView::BindScreen() {
    if (!_viewManager.Get() && Game::UI::UIGameViewManager::IsInstanceValid())
        _viewManager = Platform::Handle<Game::UI::UIGameViewManager>(Game::UI::UIGameViewManager::Instance());
    if (!_gameView.Get())
        _gameView = Platform::Handle<Game::UI::GameView>(Platform::FindObjectOfType<Game::UI::GameView>());
}

RoomUpgradeItem* UIRoomUpgradeView::AdsItem() const {
    return _lstRoomItemAds.empty() ? nullptr : _lstRoomItemAds.front().Get();
}

RoomUpgradeItem* UIRoomUpgradeView::GemItem() const {
    return _lstRoomItemAdsGem.empty() ? nullptr : _lstRoomItemAdsGem.front().Get();
}

// On success the choice stays taken until ReleaseChoice, the next showing or OnHiding clears it.
// An option that waits for an ad therefore blocks the other buttons that ask here.
bool UIRoomUpgradeView::TryTake() {
    // A view on its way out takes no more taps: one choice per showing.
    const auto state = VisibilityState();
    if (clicked || !_room || state == Dask::UI::VisibilityState::Hiding ||
        state == Dask::UI::VisibilityState::Hidden)
        return false;
    clicked = true;
    return true;
}

// A showing for another room is left alone. Room and parameter are dropped before Hide, so
// whatever hiding triggers can no longer reach the room being unloaded.
void UIRoomUpgradeView::ForgetRoom(RoomController* room) {
    if (_room != room) return;
    _room = nullptr;
    _param.reset();
    // The choice comes back with the room when it is loaded again.
    if (gameObject()->activeSelf()) {
        Hide(true, false);
        gameObject()->SetActive(false);
    }
}

void UIRoomUpgradeView::OnShowing() {
    UIView::OnShowing();
    BindScreen();
    // The cast gives null for a missing parameter or one of another type, and both end in the
    // branch below, which returns before the joystick is turned off.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    _room = _param ? _param->Room : nullptr;
    clicked = false;
    if (!_room) {
        Game::Log::Error("[UIRoomUpgradeView] shown without a room; back to the game");
        if (auto* views = _viewManager.Get()) views->ShowView(Game::UI::UIViewName::GamePlay);
        return;
    }
    SetJoystick(_gameView.Get(), false);
    // Slots 0 and 1 are the free looks; slot 2 is the one paid with gems or an ad.
    for (int i = 0; i < 3; ++i) OnGetItemByIndex(i);
    // Model.Lvl + 1 is the level being bought and the label counts from one, so a room at Lvl 0
    // shows 2.
    if (auto* t = _txtLevel.Get())
        t->SetText(TextLocalizer::GetString("txtLevel", LocalizationCategory::Moorvale) + " " +
                   std::to_string(_room->Model.Lvl + 2));
    // Shows the first look before any tap, and also resets the room's VisualIndex to 0.
    OnOptionPreview(0);
    ShowNativeAdSlot();
}

void UIRoomUpgradeView::ShowNativeAdSlot() {
    auto* holder = _adHolder.Get();
    auto* gm = LevelManager();
    if (!holder || !gm || !gm->Model) return;
    const int gate = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::unlock_pubscale_room_upgrade,
        Orl::OrlDefine::Unlock_Pubscale_Room_Upgrade);
    // -1 switches the slot off: the holder keeps its template visibility.
    if (gate == -1) return;
    // Progress equal to the gate is enough: with a gate of 5, progress 4 hides the holder and 5
    // shows it.
    const bool shown = gm->Model->LoadProgress() >= gate;
    holder->SetActive(shown);
    if (!shown) return;
    if (auto* nativeAds = NativeAds()) {
        nativeAds->AddActiveAds(holder);
        nativeAds->ShowAds(true, false);
    }
}

void UIRoomUpgradeView::OnGetItemByIndex(int index) {
    if (!_room) return;
    // The third slot has two buttons and shows one: the gem button when the player can pay
    // GemPrice, otherwise the ad button. With 2 gems the ad is offered, with 3 the gems. The other
    // is switched off first, so a button left over from an earlier showing cannot remain beside
    // it.
    if (index == 2) {
        auto* gm = LevelManager();
        const bool gems = gm && gm->IsEnoughResource(Orl::OrlItem(Orl::OrlItemType::Gem, GemPrice));
        RoomUpgradeItem* shown = gems ? GemItem() : AdsItem();
        RoomUpgradeItem* hidden = gems ? AdsItem() : GemItem();
        if (hidden) hidden->gameObject()->SetActive(false);
        if (shown) {
            shown->gameObject()->SetActive(true);
            shown->SetItemData(2, _room);
        }
        return;
    }
    // A template may list fewer free looks than OnShowing asks for; the extra index is skipped.
    if (index < 0 || index >= static_cast<int>(_lstRoomItem.size())) return;
    if (auto* item = _lstRoomItem[static_cast<size_t>(index)].Get()) {
        item->gameObject()->SetActive(true);
        item->SetItemData(index, _room);
    }
}

void UIRoomUpgradeView::OnOptionPreview(int visualIndex) {
    if (!_room || !_room->Room()) return;
    // Previewed only: the choice saves it, and the room's state redraws its items when the level rises.
    _room->Room()->VisualIndex = visualIndex;
    // The look is drawn for the level being bought, not the current one: a room at Lvl 2 previews
    // level 3.
    const int next = _room->Model.Lvl + 1;
    _room->SetInsideVisual(visualIndex, next);
    if (auto* view = _room->View())
        for (const auto& item : view->Items())
            if (auto* v = item.Get()) v->SetVisual(true, next);
}

// Does not look at clicked, so a button has to win TryTake before calling this. The index is
// stored and saved before OnOptionChosen, whose callback lets the room raise its level with the
// chosen look already in place.
void UIRoomUpgradeView::OnOptionClick(int visualIndex) {
    if (!_room || !_room->Room()) return;
    _room->Room()->VisualIndex = visualIndex;
    if (auto* gm = LevelManager()) gm->Model->SavePlaceVisualIndex(_room->ID(), visualIndex);
    PlayRoomChangeVfx();
    _room->Model.SetChanged();
    OnOptionChosen();
}

void UIRoomUpgradeView::PlayRoomChangeVfx() {
    auto* view = _room ? _room->View() : nullptr;
    if (!view) return;
    view->PlayRoomSparkle();
    if (auto* inside = view->InsideWalls()) JumpInPlace(*_room, inside->transform(), _timerJump);
    if (auto* walls = view->OutsideWalls()) JumpInPlace(*_room, walls->transform(), _timerJump);
    // Each item hops with the walls: its free look in place, its used look onto the free look's spot.
    for (const auto& item : view->Items()) {
        ConstructionItemView* available = item ? item->Available() : nullptr;
        // An item without a free look is skipped whole, because the used look takes its landing
        // spot from it.
        if (!available) continue;
        JumpInPlace(*_room, available->transform(), _timerJump);
        if (ConstructionItemView* used = item->Used())
            JumpTo(*_room, used->transform(), available->transform()->localPosition(), _timerJump);
    }
}

void UIRoomUpgradeView::OnOptionChosen() {
    RoomController* room = _room;
    auto* gm = LevelManager();
    if (!room) return;
    if (gm) {
        // Built before the callback raises the level, so it names the level being left: room 3 in
        // area 1 at Lvl 0 gives "room_3_area_1_lvl_0". The reward below is read at that same
        // level.
        const std::string entity = "room_" + std::to_string(room->Number) + "_area_" +
                                   std::to_string(room->Model.Area) + "_lvl_" +
                                   std::to_string(room->Model.Lvl);
        gm->FireAddGameProgress(room->GetPosition(), room->Model.UpdateProgressReward,
                                ProgressActionType::RoomUpgrade, entity);
    }
    // The camera's hold on the room ends now, and it zooms back out around the player.
    if (auto* gameView = _gameView.Get())
        if (auto* camera = gameView->CameraController()) {
            camera->SetAutoZoomOut(true);
            camera->ChangeTargetImmediately();
        }
    SetJoystick(_gameView.Get(), true);
    // The room takes over here. It runs after the progress is booked and before the game screen
    // returns.
    if (_param && _param->OnChooseOptionCallback) _param->OnChooseOptionCallback();
    if (auto* views = _viewManager.Get()) views->ShowView(Game::UI::UIViewName::GamePlay);
    if (Game::UI::RateUsManager::IsInstanceValid() && gm)
        Game::UI::RateUsManager::Instance()->OnRoomUpgraded(gm->Model->LoadProgress());
}

void UIRoomUpgradeView::AddPassProgress(int points) {
    // Runs after the choice has closed the view; the room it was shown for still says whether the
    // pass runs. The pass display reads the saved progress when it next draws.
    if (!_room || !_room->IsPassActive) return;
    auto* gm = LevelManager();
    if (!gm || points <= 0) return;
    // The old total is kept for the effect: with 40 saved and 10 added, 50 is written and the
    // screen gets 40 and 10.
    const int before = gm->Model->LoadPassProgress();
    gm->Model->SavePassProgress(before + points);
    Game::Log::Info("[UIRoomUpgradeView] pass progress " + std::to_string(before) + " +" +
                    std::to_string(points));
    // The game screen, shown again by the choice, flies the points to its pass button.
    if (auto* views = _viewManager.Get())
        if (auto* screen = views->GetViewByName<Game::UI::UIGameView>("GamePlay"))
            screen->FireEffectsAddPassProgress(before, points);
}

// Leaves _room and _param alone, since pass points can still arrive after the view has closed. The
// ad holder added in ShowNativeAdSlot is withdrawn here, so it does not stay registered between
// showings.
void UIRoomUpgradeView::OnHiding() {
    UIView::OnHiding();
    if (Game::UI::TutorialHand::IsInstanceValid()) Game::UI::TutorialHand::Instance()->Hide();
    clicked = false;
    if (auto* nativeAds = NativeAds()) {
        nativeAds->HideAds();
        if (auto* holder = _adHolder.Get()) nativeAds->RemoveActiveAds(holder);
    }
}

}  // namespace Game::Level
