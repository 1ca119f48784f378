/*
 * Keeps the owned and worn skins of one family and builds a cell for each of its table rows.
 * InitGrid loads both from the model, creates the cells on its first run and then refreshes them,
 * so cells call it after each save. The skin type has to be set before that first run, because the
 * cell count is taken only once.
 */
#include "game/progression/skins/UISkinGridController.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/skins/SkinGridItem.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UISkinGridController);

Game::GameManager* UISkinGridController::Level() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // A manager without a model counts as no level, so callers that get a pointer may use Model
    // unchecked.
    return gm && gm->Model ? gm : nullptr;
}

void UISkinGridController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_skinType", _skinType).Field("_content", _content).Field("_cellTemplate", _cellTemplate);
}

std::vector<const Orl::Config::ConfigSkinRecord*> UISkinGridController::Rows() const {
    std::vector<const Orl::Config::ConfigSkinRecord*> rows;
    if (const auto* list = Orl::Config::ConfigManager::ConfigSkin.GetListBySkinType(_skinType))
        rows.assign(list->begin(), list->end());
    return rows;
}

void UISkinGridController::InitGrid() {
    if (auto* gm = Level()) {
        _currentSkin = gm->Model->LoadCurrentSkins(_skinType);
        _lstUnlockedSkins = gm->Model->LoadUnlockedSkins(_skinType);
    }
    if (!_initialized) {
        _initialized = true;
        // Set before the loop, since GetCell refuses any index at or past _cellCount.
        _cellCount = static_cast<int>(Rows().size());
        for (int i = 0; i < _cellCount; ++i) GetCell(i);
    }
    for (const auto& cell : _lstSkinItem)
        if (auto* c = cell.Get()) c->RefreshState();
}

SkinGridItem* UISkinGridController::GetCell(int index) {
    const auto rows = Rows();
    if (index < 0 || index >= _cellCount || index >= static_cast<int>(rows.size()) || !rows[index])
        return nullptr;
    // A slot whose cell has been destroyed reads as empty and is built again below.
    if (index < static_cast<int>(_lstSkinItem.size()))
        if (auto* existing = _lstSkinItem[static_cast<size_t>(index)].Get()) return existing;
    auto* tpl = _cellTemplate.Get();
    if (!tpl) return nullptr;
    auto* parent = _content.Get() ? _content.Get() : transform();
    auto* go = Platform::Object::Instantiate(tpl, parent);
    go->SetActive(true);
    auto* cell = go->GetComponent<SkinGridItem>();
    if (!cell) return nullptr;
    cell->SetGrid(this);
    if (_lstSkinItem.size() <= static_cast<size_t>(index))
        _lstSkinItem.resize(static_cast<size_t>(index) + 1);
    // Stored before the fill, because filling the worn skin's cell runs OnClickItem, which walks
    // Cells().
    _lstSkinItem[static_cast<size_t>(index)] = Platform::Handle<SkinGridItem>(cell);
    // The index parameter counts within this family, while SetItemData looks up the whole skin
    // table, so the row's own Index is passed: the family's row 0 may sit far down the table.
    cell->SetItemData(rows[index]->Index);
    return cell;
}

bool UISkinGridController::IsSkinUnlocked(int id) const {
    return std::find(_lstUnlockedSkins.begin(), _lstUnlockedSkins.end(), id) != _lstUnlockedSkins.end();
}

void UISkinGridController::SaveCurrentSkin(int id) {
    _currentSkin = id;
    if (auto* gm = Level()) gm->Model->SaveCurrentSkins(id);
}

void UISkinGridController::SaveUnlockSkin(int id) {
    // Without this check a repeated unlock would put the id in the list twice.
    if (IsSkinUnlocked(id)) return;
    _lstUnlockedSkins.push_back(id);
    if (auto* gm = Level()) gm->Model->UnlockSkins(id);
}

}  // namespace Game::Progression
