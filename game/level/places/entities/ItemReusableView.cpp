/*
 * Switches a reusable spot between its free and used meshes, sets a bath's water material and
 * lists the view's fields. Handles that are not set are skipped, so a view needs only the parts it
 * uses.
 */
#include "game/level/places/entities/ItemReusableView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemReusableView);

void ItemReusableView::SetVisual(bool isAvailable, int visualIndex) {
    ConstructionItemView* shown = isAvailable ? _available.Get() : _used.Get();
    ConstructionItemView* hidden = isAvailable ? _used.Get() : _available.Get();
    if (shown) shown->MeshesVisibilityIndex(visualIndex);
    if (hidden) hidden->HideAllMeshes();
}

void ItemReusableView::SetBathtubWater(bool useHerbalWater) {
    if (_waterRenderers.empty()) return;
    // Only the chosen material counts: asking for herbal water without a herbal material keeps the
    // present look, even when a normal one is set.
    Platform::Material* material = useHerbalWater ? _herbalWaterMaterial.Get() : _normalWaterMaterial.Get();
    if (!material) return;
    for (auto& renderer : _waterRenderers)
        if (auto* r = renderer.Get()) r->SetSharedMaterial(material);
}

void ItemReusableView::VisitFields(Platform::FieldVisitor& v) {
    ItemFillBarView::VisitFields(v);
    v.Field("_available", _available)
        .Field("_used", _used)
        .Field("_posTransAction", _posTransAction)
        .Field("_waterRenderers", _waterRenderers)
        .Field("_normalWaterMaterial", _normalWaterMaterial)
        .Field("_herbalWaterMaterial", _herbalWaterMaterial);
}

}  // namespace Game::Level
