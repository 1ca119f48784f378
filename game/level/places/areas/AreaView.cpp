#include "game/level/places/areas/AreaView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(AreaView);

namespace {
void Collect(Platform::GameObject* holder, std::vector<Platform::Handle<ConstructionItemView>>& out) {
    out.clear();
    if (!holder) return;
    for (auto* c : holder->GetComponentsInChildren<ConstructionItemView>(true)) out.emplace_back(c);
}
void Hide(std::vector<Platform::Handle<ConstructionItemView>>& list) {
    for (auto& h : list)
        if (auto* v = h.Get()) v->HideAllMeshes();
}
void Show(std::vector<Platform::Handle<ConstructionItemView>>& list, int lvl) {
    for (auto& h : list)
        if (auto* v = h.Get()) v->MeshesVisibilityLvl(lvl);
}
}  // namespace

void AreaView::Awake() {
    Collect(_floorsHolder.Get(), _floorViews);
    Collect(_hidingWallsHolder.Get(), _hidingWallsViews);
    Collect(_permanentWallsHolder.Get(), _permanentWallsViews);
}

void AreaView::HideFloors() {
    Hide(_floorViews);
}
void AreaView::UpdateFloors(int lvl) {
    Show(_floorViews, lvl);
}
void AreaView::HideHidingWalls() {
    Hide(_hidingWallsViews);
}
void AreaView::UpdateHidingWalls(int lvl) {
    Show(_hidingWallsViews, lvl);
}
void AreaView::HidePermanentWalls() {
    Hide(_permanentWallsViews);
}
void AreaView::UpdatePermanentWalls(int lvl) {
    Show(_permanentWallsViews, lvl);
}

void AreaView::VisitFields(Platform::FieldVisitor& v) {
    EntityWithHudView::VisitFields(v);
    v.Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_floorsHolder", _floorsHolder)
        .Field("_hidingWallsHolder", _hidingWallsHolder)
        .Field("_permanentWallsHolder", _permanentWallsHolder)
        .Field("_hotelWalls", _hotelWalls);
}

}  // namespace Game::Level
