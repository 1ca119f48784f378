#include "game/progression/UISkillTreePopup.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/hud/NoticeManager.h"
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
        .Field("_familyGrids", _familyGrids);
}

namespace {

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

SkillTreeItem* UISkillTreePopup::RowOfLevel(int level) const {
    auto it = _rows.find(level);
    return it == _rows.end() ? nullptr : it->second.Get();
}

void UISkillTreePopup::FocusScrollOnUpgrade() {
    auto* list = _list.Get();
    if (!list) return;
    list->ScrollToIndex(std::max(SkillTreeManager::SavedLevel() - 2, 0), 3);
}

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
                    controller->InitGrid();
                    for (const auto& cell : controller->Cells())
                        if (auto* c = cell.Get(); c && c->Selected()) c->OnClickItem();
                }
        }
}

int UISkillTreePopup::RowCount() {
    const int levels = static_cast<int>(Orl::Config::ConfigManager::ConfigSkillTree.Records().size());
    return levels > 0 ? levels - 1 : 0;
}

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
    FocusScrollOnUpgrade();
    PlayUnlockAnimation(level + 1);
    gm->Model->SaveSkillTreeLvl(level + 1);
    if (next->RequirementPoint > 0)
        gm->SubtractAResource(Orl::OrlItem(Orl::OrlItemType::Clover, next->RequirementPoint),
                              Orl::ResourceSink::UpgradeAbilities, Orl::ResourceCategory::Continuity);
    Brisko::Analytics::AnalyticsManager::LogEvent("skill_upgrade", {{"id", level + 1}});
    SetupCloverText();
    if (Game::UI::NoticeManager::IsInstanceValid())
        Game::UI::NoticeManager::Instance()->RecheckSkillTreeUpgradable();
    return true;
}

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

void UISkillTreePopup::OnShowing() {
    UIPopupOrl::OnShowing();
    if (auto* list = _list.Get(); list && !_initialized) {
        list->templateForIndex = [](int index) {
            const auto type = SkillTreeManager::ParseUpgrade([&] {
                                  const auto* row =
                                      Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(index + 2);
                                  return row ? row->Upgrade : std::string();
                              }())
                                  .first;
            return type == SkillTreeUpgrade::HotelIncome || type == SkillTreeUpgrade::MoveSpd
                       ? std::string("ItemLesser")
                       : std::string("ItemGreater");
        };
        list->InitListView(RowCount(), [self = Platform::Handle<UISkillTreePopup>(this)](
                                           int index, Platform::GameObject* row) {
            auto* popup = self.Get();
            auto* item = row ? row->GetComponentInChildren<SkillTreeItem>(true) : nullptr;
            if (!popup || !item) return;
            const int level = index + 2;
            const auto row2 = Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(level);
            const auto [type, amount] =
                row2 ? SkillTreeManager::ParseUpgrade(row2->Upgrade) : std::pair{SkillTreeUpgrade::None, 0};
            item->SetItemData(level, type, amount);
            popup->_rows[level] = Platform::Handle<SkillTreeItem>(item);
        });
        _initialized = true;
    } else if (auto* list2 = _list.Get()) {
        list2->Refresh();
    }
    SetupCloverText();
    FocusScrollOnUpgrade();
    Bind(_btnClose, this, [](UISkillTreePopup& p) { p.OnCloseClick(); });
    Bind(_btnTreeTab, this, [](UISkillTreePopup& p) { p.ShowPage(false); });
    Bind(_btnSkinsTab, this, [](UISkillTreePopup& p) { p.ShowPage(true); });
    for (size_t i = 0; i < _familyButtons.size(); ++i)
        Bind(_familyButtons[i], this, [i](UISkillTreePopup& p) { p.ShowFamily(static_cast<int>(i)); });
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
}

void UISkillTreePopup::OnHiding() {
    UIPopupOrl::OnHiding();
    if (UISkinModelController::IsInstanceValid()) {
        auto* preview = UISkinModelController::Instance();
        if (auto* cam = preview->SkinCam()) cam->SetEnabled(false);
        preview->Unload();
    }
}

}  // namespace Game::Progression
