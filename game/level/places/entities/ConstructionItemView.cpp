/*
 * Shows one mesh of a list and hides the others, chosen by level or by index.
 */
#include "game/level/places/entities/ConstructionItemView.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ConstructionItemView);

void ConstructionItemView::HideAllMeshes() {
    for (auto& m : _meshes)
        if (auto* go = m.Get()) go->SetActive(false);
}

void ConstructionItemView::MeshesVisibilityLvl(int lvl) {
    // With three meshes, level 5 becomes 3 and shows index 2, while level 0 gives index -1, which
    // matches no mesh. An empty list also ends at -1 or below.
    lvl = std::min(lvl, static_cast<int>(_meshes.size()));
    MeshesVisibilityIndex(lvl - 1);
}

void ConstructionItemView::MeshesVisibilityIndex(int index) {
    for (int i = 0; i < static_cast<int>(_meshes.size()); ++i)
        if (auto* go = _meshes[static_cast<size_t>(i)].Get()) go->SetActive(i == index);
}

void ConstructionItemView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_meshes", _meshes);
}

}  // namespace Game::Level
