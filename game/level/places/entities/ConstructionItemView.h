#pragma once
// Meshes of a place shown one level (or one look) at a time.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class ConstructionItemView : public Platform::MonoBehaviour {
public:
    std::vector<Platform::Handle<Platform::GameObject>>& MeshesLvs() { return _meshes; }
    void HideAllMeshes();
    // Level 1 shows the first mesh; 0 or less shows none; past the last shows the last.
    void MeshesVisibilityLvl(int lvl);
    // Only mesh `index`; an index outside the list shows none.
    void MeshesVisibilityIndex(int index);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<Platform::GameObject>> _meshes;
};

}  // namespace Game::Level
