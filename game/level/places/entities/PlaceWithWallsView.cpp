/*
 * Switches the wall meshes of a place between levels, with one set for the hidden state and one
 * for the purchased state. Awake gathers each set once from under its holder, and the hide and
 * update methods then run over the gathered list. The two sets are independent: showing one does
 * not hide the other, so the caller does both.
 */
#include "game/level/places/entities/PlaceWithWallsView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

namespace {
// The list is emptied first, so a repeated call adds no duplicates, and a place without a holder
// ends up with no walls.
void Collect(Platform::GameObject* holder, std::vector<Platform::Handle<ConstructionItemView>>& out) {
    out.clear();
    if (!holder) return;
    for (auto* c : holder->GetComponentsInChildren<ConstructionItemView>(true)) out.emplace_back(c);
}
template <class F>
void Each(std::vector<Platform::Handle<ConstructionItemView>>& list, F f) {
    for (auto& h : list)
        if (auto* v = h.Get()) f(*v);
}
}  // namespace

// Until this has run both lists are empty and the methods below change nothing; walls put under a
// holder later are not picked up.
void PlaceWithWallsView::Awake() {
    Collect(_wallsHiddenStateHolder.Get(), _wallsHiddenState);
    Collect(_wallsPurchasedStateHolder.Get(), _wallsPurchasedState);
}

void PlaceWithWallsView::HideWallsHiddenState() {
    Each(_wallsHiddenState, [](ConstructionItemView& v) { v.HideAllMeshes(); });
}
void PlaceWithWallsView::UpdateWallsHiddenState(int lvl) {
    Each(_wallsHiddenState, [lvl](ConstructionItemView& v) { v.MeshesVisibilityLvl(lvl); });
}
void PlaceWithWallsView::HideWallsPurchasedState() {
    Each(_wallsPurchasedState, [](ConstructionItemView& v) { v.HideAllMeshes(); });
}
void PlaceWithWallsView::UpdateWallsPurchasedState(int lvl) {
    Each(_wallsPurchasedState, [lvl](ConstructionItemView& v) { v.MeshesVisibilityLvl(lvl); });
}

void PlaceWithWallsView::VisitFields(Platform::FieldVisitor& v) {
    PlaceView::VisitFields(v);
    v.Field("_cameraAngleSign", _cameraAngleSign)
        .Field("_outsideWalls", _outsideWalls)
        .Field("_wallsHiddenStateHolder", _wallsHiddenStateHolder)
        .Field("_wallsPurchasedStateHolder", _wallsPurchasedStateHolder);
}

}  // namespace Game::Level
