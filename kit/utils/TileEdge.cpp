/*
 * Gives tile borders a random shape: RandomAllTile runs ReplaceMesh on each tile edge found, and
 * each one draws independently from its own list.
 */
#include "kit/utils/TileEdge.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Utilities {

REGISTER_COMPONENT(TileEdge);

void TileEdge::VisitFields(Platform::FieldVisitor& v) {
    v.Field("tileEdgeMeshs", tileEdgeMeshs);
}

void TileEdge::ReplaceMesh() {
    // With fewer than two shapes nothing changes, and a missing renderer goes unreported.
    if (tileEdgeMeshs.size() <= 1) return;
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (!renderer) {
        Game::Log::Warning("TileEdge '" + name() + "': no MeshRenderer to change");
        return;
    }
    // The pick indexes the list unchecked, so it relies on Range excluding its upper bound.
    const int pick = Platform::Random::Range(0, static_cast<int>(tileEdgeMeshs.size()));
    renderer->SetShape(tileEdgeMeshs[static_cast<size_t>(pick)]);
    Game::Log::Info("Replaced");
}

void TileEdge::RandomAllTile() {
    for (TileEdge* edge : Platform::FindObjectsOfType<TileEdge>()) edge->ReplaceMesh();
    Game::Log::Info("Replaced all tile");
}

}  // namespace Game::Utilities
