#pragma once
// Gives a list of renderers consecutive drawing orders from a base value, in list order.
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/SpriteRenderer.h"

namespace Brisko::Utils {

class GroupRendererSortingByZ : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Setting v gives the renderers v, v+1, ... and leaves the stored value past the last one.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Kept for the group; our renderers draw by order alone, so no renderer stores it.
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);

    void AddRenderer(Platform::SpriteRenderer* r) { _lstRenderers.emplace_back(r); }

private:
    std::vector<Platform::Handle<Platform::SpriteRenderer>> _lstRenderers;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
};

}  // namespace Brisko::Utils
