/*
 * Shows rows of items with an optional description and effects, then sends icons from the rows to
 * their targets as it closes. OnShowing stores the parameter and fills the rows; the claim button,
 * the close control and AutoClose all end in OnClosePopupClick, which runs the opener's callback,
 * hides the popup and starts the jumps. TargetFor picks where the icons go, trying the popup's own
 * fields before the game screen's layout. The sound task and the jumps are started without
 * waiting, so they go on while the popup hides.
 */
#include "game/ui/UIRewardPopup.h"

#include <algorithm>

#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/hud/UIViewName.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

using Orl::OrlItemType;

REGISTER_COMPONENT(UIRewardPopup);

void UIRewardPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_lstUIItems", _lstUIItems)
        .Field("_objTitle", _objTitle)
        .Field("_txtDescription", _txtDescription)
        .Field("_effectFirework", _effectFirework)
        .Field("_transTargetGem", _transTargetGem)
        .Field("_transTargetCash", _transTargetCash)
        .Field("_transTargetClover", _transTargetClover)
        .Field("_transTargetPoison", _transTargetPoison)
        .Field("_transTargetOther", _transTargetOther)
        .Field("_btnClaim", _btnClaim);
}

void UIRewardPopup::OnInit() {
    UIPopupOrl::OnInit();
    if (auto* button = _btnClaim.Get()) {
        Platform::Handle<UIRewardPopup> self(this);
        button->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->OnClosePopupClick();
        });
    }
}

void UIRewardPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    if (!Parameter()) return;
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIRewardPopup] the parameter is not a UIRewardPopup::Param");
        return;
    }
    if (auto* title = _objTitle.Get()) title->SetActive(true);
    if (auto* list = _lstUIItems.Get()) list->Setup(_param->ListItems);
    // Stays set after a close, so it is cleared here to let this showing close as well.
    _isClosing = false;
    if (auto* description = _txtDescription.Get()) {
        // The whole object goes off for an empty text, so a description from an earlier showing
        // does not stay on screen.
        description->gameObject()->SetActive(!_param->Description.empty());
        description->SetText(_param->Description);
    }
    if (_param->Type == ViewType::Rewards) {
        if (auto* firework = _effectFirework.Get()) {
            // Switching off first gives a fresh activation even when an earlier showing left the
            // firework active.
            firework->SetActive(false);
            firework->SetActive(true);
        }
        if (Game::Audio::AudioManager::IsInstanceValid())
            Game::Audio::AudioManager::Instance()->PlaySFX("sfx_level_up");
    }
    // Comes last because closing reads the rows filled above: their items decide which icons fly.
    if (_param->AutoClose) OnClosePopupClick();
}

void UIRewardPopup::OnClosePopupClick() {
    // Guards against a second tap while the popup hides, which would run the callback and the
    // jumps again. The flag is set before the callback, so a callback that closes the popup itself
    // returns here too.
    if (_isClosing) return;
    _isClosing = true;
    // Keep the record alive through the callback: the callback may open this popup again.
    const auto param = _param;
    if (param && param->OnCloseCallback) param->OnCloseCallback();
    Hide(false);
    // Jumps run unless the record asks for none; with no record they run as well. The local copy
    // is tested, so the choice belongs to the showing being closed even if the callback has
    // replaced _param.
    if (!param || param->ShowJump) ShowDoFeedbackEffect();
}

namespace {
// The counters live in the game screen's template, which the popup's own template cannot point
// into: a target the popup was not given is the game screen's counter of that kind.
GameScreenLayout* GameScreen() {
    // Looked up at each request and not stored, so the answer follows the view that exists now.
    // Null means there is no screen to take a target from.
    if (!UIGameViewManager::IsInstanceValid()) return nullptr;
    auto* view = UIGameViewManager::Instance()->GetViewByName<UIGameView>(ToString(UIViewName::GamePlay));
    return view ? view->Layout() : nullptr;
}

using TargetField = Platform::Handle<Platform::UI::RectTransform>;

// onScreen is a pointer to member: it names which handle of the layout to read before any layout
// is at hand, so the screen is searched only when the popup's own handle is empty.
Platform::UI::RectTransform* OwnOrScreen(const TargetField& own, TargetField GameScreenLayout::*onScreen) {
    if (auto* target = own.Get()) return target;
    auto* screen = GameScreen();
    return screen ? (screen->*onScreen).Get() : nullptr;
}
}  // namespace

// Gem, for example, tries the popup's _transTargetGem, then the layout's, and gives null when both
// are empty. LiveOpsItem1 pairs with the _transTargetPoison fields, and a kind without a case of
// its own shares the other target. A new kind with its own counter needs a field in both classes
// and a case here.
Platform::UI::RectTransform* UIRewardPopup::TargetFor(OrlItemType type) const {
    switch (type) {
        case OrlItemType::Cash:
            return OwnOrScreen(_transTargetCash, &GameScreenLayout::_transTargetCash);
        case OrlItemType::Gem:
            return OwnOrScreen(_transTargetGem, &GameScreenLayout::_transTargetGem);
        case OrlItemType::Clover:
            return OwnOrScreen(_transTargetClover, &GameScreenLayout::_transTargetClover);
        case OrlItemType::LiveOpsItem1:
            return OwnOrScreen(_transTargetPoison, &GameScreenLayout::_transTargetPoison);
        default:
            return OwnOrScreen(_transTargetOther, &GameScreenLayout::_transTargetOther);
    }
}

void UIRewardPopup::ShowDoFeedbackEffect() {
    auto* list = _lstUIItems.Get();
    if (!list) return;
    for (UIItem* row : list->AllUIItems()) {
        // Rows that are switched off or hold no item have nothing to fly; the check also guards
        // the dereference below.
        if (!row->gameObject()->activeSelf() || !row->ItemInfo()) continue;
        const Orl::OrlItem& item = *row->ItemInfo();
        Platform::UI::RectTransform* to = TargetFor(item.Type);
        // Started before the target checks, so a Cash row sounds even when no icon can fly.
        if (item.Type == OrlItemType::Cash) Platform::Async::Forget(MoneySound());
        // The opener's target replaces the one chosen by kind, for every row alike.
        if (_param && _param->CustomJumpToRTrans.Get()) to = _param->CustomJumpToRTrans.Get();
        if (!to || !UIDoJumpManager::IsInstanceValid()) continue;
        PathSetting path;
        path.Info = item;
        path.From = Platform::Handle<Platform::UI::RectTransform>(
            row->gameObject()->GetComponent<Platform::UI::RectTransform>());
        path.To = Platform::Handle<Platform::UI::RectTransform>(to);
        // Caps the icons at ten: a count of 3 flies 3, a count of 250 flies 10. path.Info still
        // carries the full count.
        path.Count = std::min(item.Count, 10);
        UIDoJumpManager::Instance()->Play(path);
    }
}

Platform::Async::Task<void> UIRewardPopup::MoneySound() {
    if (Game::Audio::AudioManager::IsInstanceValid())
        Game::Audio::AudioManager::Instance()->PlaySFX("sfx_moneyblow");
    // Nothing after the wait reads the popup, so the second sound plays even if the popup has
    // gone; the audio manager is checked again because it may have gone meanwhile.
    co_await Platform::Async::Delay(400);
    if (Game::Audio::AudioManager::IsInstanceValid())
        Game::Audio::AudioManager::Instance()->PlaySFX("sfx_moneyfly");
}

}  // namespace Game::UI
