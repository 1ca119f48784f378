/*
 * Shows the skill tree as a scrolling list beside a page of skins, and sells the tree's next level
 * for clover. Buying goes through UnlockNextLevel, from the unlock button and the tutorial markers
 * alike; it saves the level, charges for it and plays an animation from the row below to the new
 * one. The list is built on the first showing and refreshed on later ones, with _rows filled as
 * rows are bound. The player's name is fetched on each showing and, if edited, sent before the
 * popup closes.
 */
#include "game/progression/UISkillTreePopup.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/hud/NoticeManager.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/progression/SkillTreeItem.h"
#include "game/progression/SkillTreeManager.h"
#include "game/progression/skins/SkinGridItem.h"
#include "game/progression/skins/UISkinGridController.h"
#include "game/progression/skins/UISkinModelController.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace Game::Progression {

REGISTER_COMPONENT(UISkillTreePopup);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

void UISkillTreePopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_cloverText", _cloverText)
        .Field("_btnUnlock", _btnUnlock)
        .Field("_tutorialBlock", _tutorialBlock)
        .Field("_list", _list)
        .Field("_btnClose", _btnClose)
        .Field("_btnTreeTab", _btnTreeTab)
        .Field("_btnSkinsTab", _btnSkinsTab)
        .Field("_treePage", _treePage)
        .Field("_skinsPage", _skinsPage)
        .Field("_familyButtons", _familyButtons)
        .Field("_familyGrids", _familyGrids)
        .Field("_nameInput", _nameInput)
        .Field("_tutorialStages", _tutorialStages);
}

namespace {

// Clears the button's listeners before adding one, because OnShowing runs this each time the popup
// is shown.
template <class F>
void Bind(const Platform::Handle<Platform::UI::Button>& button, UISkillTreePopup* popup, F f) {
    auto* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self = Platform::Handle<UISkillTreePopup>(popup), f] {
        if (auto* p = self.Get()) f(*p);
    });
}

}  // namespace

// Null for a level whose row has not been bound yet or has been destroyed, and for level 1, which
// has no row.
SkillTreeItem* UISkillTreePopup::RowOfLevel(int level) const {
    auto it = _rows.find(level);
    return it == _rows.end() ? nullptr : it->second.Get();
}

void UISkillTreePopup::FocusScrollOnUpgrade() {
    auto* list = _list.Get();
    if (!list) return;
    // A row's index is its level minus 2, as level 1 has no row: saved level 5 scrolls to index 3,
    // while levels 0 and 1 are held at index 0.
    list->ScrollToIndex(std::max(SkillTreeManager::SavedLevel() - 2, 0), 3);
}

// Switching to the skins starts at family 0, which also sets up that family's grid.
void UISkillTreePopup::ShowPage(bool skins) {
    if (auto* page = _treePage.Get()) page->SetActive(!skins);
    if (auto* page = _skinsPage.Get()) page->SetActive(skins);
    if (skins) ShowFamily(0);
}

void UISkillTreePopup::ShowFamily(int family) {
    for (size_t i = 0; i < _familyGrids.size(); ++i)
        if (auto* grid = _familyGrids[i].Get()) {
            grid->SetActive(static_cast<int>(i) == family);
            if (static_cast<int>(i) == family)
                if (auto* controller = grid->GetComponent<UISkinGridController>()) {
                    // A grid is set up only when its family is chosen, after it has been switched
                    // on. The cell already selected is then clicked in code, as if the player had
                    // tapped it.
                    controller->InitGrid();
                    for (const auto& cell : controller->Cells())
                        if (auto* c = cell.Get(); c && c->Selected()) c->OnClickItem();
                }
        }
}

// One row fewer than records: 10 records give 9 rows, indices 0 to 8 for levels 2 to 10.
int UISkillTreePopup::RowCount() {
    const int levels = static_cast<int>(Orl::Config::ConfigManager::ConfigSkillTree.Records().size());
    return levels > 0 ? levels - 1 : 0;
}

// Describes the level after the saved one. With a price of 5, a balance of 8 reads 8/5, and a
// balance of 3 reads 3/5 with the 3 in red. No record for the next level means the tree is
// finished.
std::string UISkillTreePopup::CloverText(int savedLevel, int clover) {
    const auto* next = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(savedLevel + 1);
    if (!next) return TextLocalizer::GetString("txtMax", LocalizationCategory::NONE);
    // "Free" only where nothing is charged: a first level that costs clover shows its price.
    if (next->RequirementPoint == 0) return TextLocalizer::GetString("txtFree", LocalizationCategory::NONE);
    const std::string price = std::to_string(next->RequirementPoint);
    if (clover >= next->RequirementPoint) return std::to_string(clover) + "/" + price;
    return "<color=red>" + std::to_string(clover) + "</color>/" + price;
}

void UISkillTreePopup::SetupCloverText() {
    auto* gm = UISkinGridController::Level();
    if (auto* t = _cloverText.Get(); t && gm)
        t->SetText(CloverText(gm->Model->LoadSkillTreeLvl(), gm->Model->Clover));
}

// Buys the level after the saved one and answers whether it did. Without a game manager, a next
// level or enough clover, nothing is saved or charged.
bool UISkillTreePopup::UnlockNextLevel() {
    auto* gm = UISkinGridController::Level();
    if (!gm) return false;
    const int level = gm->Model->LoadSkillTreeLvl();
    const auto* next = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(level + 1);
    if (!next) return false;
    if (auto* block = _tutorialBlock.Get()) block->SetActive(false);
    if (gm->Model->Clover < next->RequirementPoint) {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtNotEnoughCurrency", LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return false;
    }
    // Scrolls before the new level is saved, so the list goes to the old level's row, where the
    // animation starts.
    FocusScrollOnUpgrade();
    PlayUnlockAnimation(level + 1);
    gm->Model->SaveSkillTreeLvl(level + 1);
    if (next->RequirementPoint > 0)
        gm->SubtractAResource(Orl::OrlItem(Orl::OrlItemType::Clover, next->RequirementPoint),
                              Orl::ResourceSink::UpgradeAbilities, Orl::ResourceCategory::Continuity);
    Brisko::Analytics::AnalyticsManager::LogEvent("skill_upgrade", {{"id", level + 1}});
    // The text reads both the saved level and the clover, so it is refreshed only after both have
    // changed.
    SetupCloverText();
    if (Game::UI::NoticeManager::IsInstanceValid())
        Game::UI::NoticeManager::Instance()->RecheckSkillTreeUpgradable();
    return true;
}

// For level 5, row 4 plays its slider animation and then calls light, which animates row 5. Level
// 2 has no row below it, so light runs at once; for level 1 there is no row at all and nothing
// plays.
void UISkillTreePopup::PlayUnlockAnimation(int level) {
    const Platform::Handle<UISkillTreePopup> self(this);
    // Each bounce ends with the list brought back to the level just reached.
    auto light = [self, level] {
        auto* popup = self.Get();
        auto* row = popup ? popup->RowOfLevel(level) : nullptr;
        if (!row) return;
        row->EnableClaimedAnim([self] {
            if (auto* p = self.Get()) p->FocusScrollOnUpgrade();
        });
    };
    if (auto* below = RowOfLevel(level - 1)) {
        below->EnableSliderAnim(light);
        return;
    }
    light();
}

void UISkillTreePopup::OnInit() {
    UIPopupOrl::OnInit();
    // A stage's marker stands over the unlock control: tapping it buys the level it points at.
    Platform::Handle<UISkillTreePopup> self(this);
    for (const auto& stage : _tutorialStages) {
        auto* marker = stage.placeHolder.Get();
        auto* button = marker ? marker->GetComponent<Platform::UI::Button>() : nullptr;
        if (!button) continue;
        // Added without clearing earlier listeners, so this relies on OnInit running once; after a
        // second run one tap would buy twice.
        button->onClick.AddListener([self] {
            auto* popup = self.Get();
            if (!popup) return;
            HideTutStages(popup->_tutorialStages, nullptr);
            popup->UnlockNextLevel();
        });
    }
}

// Builds the list once: _initialized turns later calls into nothing, and it stays false while the
// list is missing.
void UISkillTreePopup::InitGrid() {
    auto* list = _list.Get();
    if (!list || _initialized) return;
    list->templateForIndex = [](int index) {
        // Index 0 stands for level 2, hence index + 2 both here and in the binder below.
        const auto* row = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(index + 2);
        const auto type = SkillTreeManager::ParseUpgrade(row ? row->Upgrade : std::string()).first;
        return type == SkillTreeUpgrade::HotelIncome || type == SkillTreeUpgrade::MoveSpd
                   ? std::string("ItemLesser")
                   : std::string("ItemGreater");
    };
    list->InitListView(
        RowCount(), [self = Platform::Handle<UISkillTreePopup>(this)](int index, Platform::GameObject* row) {
            auto* popup = self.Get();
            auto* item = row ? row->GetComponentInChildren<SkillTreeItem>(true) : nullptr;
            if (!popup || !item) return;
            const int level = index + 2;
            const auto* record = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(level);
            const auto [type, amount] = record ? SkillTreeManager::ParseUpgrade(record->Upgrade)
                                               : std::pair{SkillTreeUpgrade::None, 0};
            item->SetItemData(level, type, amount);
            // Remembers which item shows the level, so that PlayUnlockAnimation can find it.
            popup->_rows[level] = Platform::Handle<SkillTreeItem>(item);
        });
    _initialized = true;
}

void UISkillTreePopup::ShowTutorial(const Dask::UI::UIPopupParamPtr& param) {
    // Everything is hidden first, so a showing without a tutorial stage leaves no marker from an
    // earlier one.
    HideTutStages(_tutorialStages, _tutorialBlock.Get());
    const auto stage = TutStageOf(param);
    if (stage == PopupTutName::None) return;
    // The marker goes where the unlock control stands now, whatever the screen's size.
    if (auto* unlock = _btnUnlock.Get())
        for (auto& s : _tutorialStages)
            if (s.name == stage) s.tapPosition = unlock->transform()->position();
    ShowTutStage(_tutorialStages, _tutorialBlock.Get(), stage);
}

// Keeps the fetched name in _userName, which CloseWithName compares against, and puts it in the
// input without raising its change event.
Platform::Async::Task<void> UISkillTreePopup::GetUserName() {
    if (!Game::LiveOps::LiveOpsManager::IsInstanceValid()) co_return;
    Platform::Handle<UISkillTreePopup> self(this);
    const std::string name =
        co_await Game::LiveOps::LiveOpsManager::Instance()->GetUserTitleDisplayName(false);
    auto* me = self.Get();
    if (!me) co_return;
    me->_userName = name;
    if (auto* input = me->_nameInput.Get()) input->SetTextWithoutNotify(name);
}

void UISkillTreePopup::OnCloseClick() {
    // A second tap while the name is being written closes nothing twice and sends nothing twice.
    if (_closing) return;
    _closing = true;
    CloseWithName().Forget();
}

// Sends the name only when it differs from the one fetched. The text is copied before the wait, so
// the request does not depend on the popup living on.
Platform::Async::Task<void> UISkillTreePopup::CloseWithName() {
    Platform::Handle<UISkillTreePopup> self(this);
    auto* input = _nameInput.Get();
    const std::string name = input ? input->text() : _userName;
    if (name != _userName && Game::LiveOps::LiveOpsManager::IsInstanceValid()) {
        // The server validates the name with the same rule as the client; a refused name is simply
        // not kept, and the next showing fetches the name the server holds.
        co_await Game::LiveOps::LiveOpsManager::Instance()->SetUserTitleDisplayName(name, false);
    }
    auto* me = self.Get();
    if (!me) co_return;
    // Cleared before hiding, or the close button would do nothing at the next showing.
    me->_closing = false;
    me->Hide(false);
}

void UISkillTreePopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // A list built earlier still shows its rows as last bound, so it is refreshed; on the first
    // showing InitGrid does the binding instead.
    if (_initialized) {
        if (auto* list = _list.Get()) list->Refresh();
    }
    InitGrid();
    SetupCloverText();
    FocusScrollOnUpgrade();
    ShowTutorial(Parameter());
    Bind(_btnClose, this, [](UISkillTreePopup& p) { p.OnCloseClick(); });
    Bind(_btnTreeTab, this, [](UISkillTreePopup& p) { p.ShowPage(false); });
    Bind(_btnSkinsTab, this, [](UISkillTreePopup& p) { p.ShowPage(true); });
    for (size_t i = 0; i < _familyButtons.size(); ++i)
        Bind(_familyButtons[i], this, [i](UISkillTreePopup& p) { p.ShowFamily(static_cast<int>(i)); });
    // Each showing starts on the tree page, whichever tab was open at the last close.
    ShowPage(false);
    if (auto* b = _btnUnlock.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = Platform::Handle<UISkillTreePopup>(this)] {
            if (auto* p = self.Get()) p->UnlockNextLevel();
        });
    }
    if (UISkinModelController::IsInstanceValid()) {
        auto* preview = UISkinModelController::Instance();
        preview->Initialize();
        if (auto* cam = preview->SkinCam()) cam->SetEnabled(true);
    }
    // Not awaited, so the popup can be used while the name is on its way.
    GetUserName().Forget();
}

void UISkillTreePopup::OnShown() {
    UIPopupOrl::OnShown();
    // The show animation scales the panel: the marker is placed again where the control rests.
    if (auto* block = _tutorialBlock.Get(); block && block->activeSelf()) ShowTutorial(Parameter());
}

// Undoes what OnShowing did for the skin preview: the camera goes off, then the preview is
// unloaded. The validity check covers a controller that is already gone.
void UISkillTreePopup::OnHiding() {
    UIPopupOrl::OnHiding();
    if (UISkinModelController::IsInstanceValid()) {
        auto* preview = UISkinModelController::Instance();
        if (auto* cam = preview->SkinCam()) cam->SetEnabled(false);
        preview->Unload();
    }
}

}  // namespace Game::Progression
