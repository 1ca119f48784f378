#pragma once
// A tile border piece that looks less regular when each tile picks one of several shapes at random.
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/render/PrimitiveMesh.h"

namespace Game::Utilities {

class TileEdge : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Gives this object's mesh renderer a random shape of tileEdgeMeshs when there is a choice.
    void ReplaceMesh();
    // ReplaceMesh on every active tile edge of the loaded scenes.
    static void RandomAllTile();

    std::vector<Platform::PrimitiveShape> tileEdgeMeshs;
};

}  // namespace Game::Utilities
