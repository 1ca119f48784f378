/*
 * Shows one daily quest with its progress and the one button that fits its state, and handles that
 * button. Awake binds the buttons and subscribes to the controller and to language changes;
 * OnDestroy undoes both subscriptions. Setup stores the quest entry and draws the whole row, and a
 * progress event for that same entry runs it again. A claim goes through the controller first, and
 * only a successful one plays the flying clover.
 */
#include "game/progression/UIDailyQuestItem.h"

#include <algorithm>
#include <string>

#include "game/hud/UIGameViewManager.h"
#include "game/hud/UIViewName.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyQuestItem);

namespace {
void Show(const Platform::Handle<Platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// An object that is missing or has no Button component is skipped, so the row still works without
// that click. The handle makes a late click on a destroyed row harmless.
void Bind(const Platform::Handle<Platform::GameObject>& object, Platform::Handle<UIDailyQuestItem> self,
          void (UIDailyQuestItem::*click)()) {
    auto* o = object.Get();
    auto* button = o ? o->GetComponent<Platform::UI::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([self, click] {
        if (auto* row = self.Get()) (row->*click)();
    });
}
}  // namespace

void UIDailyQuestItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtTokenAmount", _txtTokenAmount)
        .Field("_txtProgress", _txtProgress)
        .Field("_txtQuestDesc", _txtQuestDesc)
        .Field("_slider", _slider)
        .Field("_fromRectTransform", _fromRectTransform)
        .Field("_targetRectTransform", _targetRectTransform)
        .Field("_bgClaim", _bgClaim)
        .Field("_bgDisable", _bgDisable)
        .Field("_btnGo", _btnGo)
        .Field("_btnClaim", _btnClaim)
        .Field("_btnCheck", _btnCheck);
}

void UIDailyQuestItem::Awake() {
    Platform::Handle<UIDailyQuestItem> self(this);
    Bind(_btnClaim, self, &UIDailyQuestItem::OnClaimClick);
    Bind(_btnGo, self, &UIDailyQuestItem::OnGoClick);
    if (auto* controller = DailyQuestController::Find()) {
        // The controller is looked up only here. A row that wakes without one gets no progress
        // events, and its claim click does nothing.
        _controller = Platform::Handle<DailyQuestController>(controller);
        controller->OnProgressChanged() += {this, &UIDailyQuestItem::OnProgressChanged};
    }
    _languageListener = Platform::Localization::AddLanguageChangedListener([self] {
        if (auto* row = self.Get()) row->OnLanguageChanged();
    });
}

void UIDailyQuestItem::OnDestroy() {
    if (auto* controller = _controller.Get())
        controller->OnProgressChanged() -= {this, &UIDailyQuestItem::OnProgressChanged};
    if (_languageListener) Platform::Localization::RemoveLanguageChangedListener(_languageListener);
    // Zero stands for no listener, so a second call would not remove the same one again.
    _languageListener = 0;
}

void UIDailyQuestItem::Setup(DailyQuestController::DailyQuestData* quest) {
    _questData = quest;
    // Without a quest the old texts stay on screen, but the cleared pointer makes claims and
    // language changes do nothing.
    if (!quest) return;
    const auto& record = quest->QuestRecord;
    const auto white = Platform::Color{1, 1, 1, 1};
    if (auto* t = _txtTokenAmount.Get()) {
        t->SetText(std::to_string(record.Token));
        t->SetColor(white);
    }
    if (auto* t = _txtProgress.Get()) {
        t->SetText(std::to_string(quest->QuestProgress) + "/" + std::to_string(record.Amount));
        t->SetColor(white);
    }
    OnLanguageChanged();
    // The slider takes a share from 0 to 1: 3 of 5 gives 0.6. An amount of 0 shows a full bar
    // instead of dividing by zero.
    if (auto* s = _slider.Get())
        s->SetValue(record.Amount > 0 ? static_cast<float>(quest->QuestProgress) / record.Amount : 1.0f);
    // Everything is hidden first because Setup runs again on a row already drawn; the button of
    // the earlier state would otherwise stay beside the new one.
    for (const auto* object : {&_bgClaim, &_bgDisable, &_btnGo, &_btnClaim, &_btnCheck}) Show(*object, false);
    // Claimed is tested first, since a claimed quest can also have full progress. For an amount of
    // 5, progress 5 shows the claim button and 4 the go button.
    if (quest->IsClaimed)
        Show(_btnCheck, true);
    else if (quest->QuestProgress == record.Amount)
        Show(_btnClaim, true);
    else
        Show(_btnGo, true);
}

void UIDailyQuestItem::OnProgressChanged(DailyQuestController*, DailyQuestController::DailyQuestData* quest) {
    // Only this row's own entry: two quests of one type each keep their row.
    if (quest && quest == _questData) Setup(quest);
}

// Also called by Setup to write the description, so the text is built in one place. The language
// can change before the row has a quest, hence the check.
void UIDailyQuestItem::OnLanguageChanged() {
    if (!_questData) return;
    if (auto* t = _txtQuestDesc.Get())
        t->SetText(DailyQuestController::GetQuestDescription(_questData->QuestRecord.QuestId,
                                                             _questData->QuestRecord.Amount));
}

void UIDailyQuestItem::OnClaimClick() {
    auto* controller = _controller.Get();
    if (!_questData || !controller) return;
    // Copied before the claim, so the animation does not depend on what the claim does to the
    // entry.
    const int token = _questData->QuestRecord.Token;
    if (!controller->DailyQuestClaim(_questData)) return;
    // The claim has already succeeded here; a missing jump manager only skips the animation.
    if (!Game::UI::UIDoJumpManager::IsInstanceValid() || token <= 0) return;
    Game::UI::PathSetting path;
    path.Info = Orl::OrlItem(Orl::OrlItemType::Clover, token);
    path.From = _fromRectTransform;
    path.To = _targetRectTransform;
    // The path's count stops at 10 while Info keeps the full amount: 25 clover give a count of 10,
    // and 4 give 4.
    path.Count = std::min(token, 10);
    Game::UI::UIDoJumpManager::Instance()->Play(path);
}

void UIDailyQuestItem::OnGoClick() {
    // Back to the level to do the quest: the list would otherwise cover it.
    Dask::UI::UIManager::HidePopup("DailyQuest");
    // The popup is closed either way; without a view manager only the change of view is left out.
    if (auto* views = Game::UI::UIGameViewManager::IsInstanceValid() ? Game::UI::UIGameViewManager::Instance()
                                                                     : nullptr)
        views->ShowView(Game::UI::UIViewName::GamePlay);
}

}  // namespace Game::Progression
