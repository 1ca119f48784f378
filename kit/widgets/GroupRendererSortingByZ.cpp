/*
 * Hands out drawing orders to a list of renderers and stores a layer name that is not applied to
 * them.
 */
#include "kit/widgets/GroupRendererSortingByZ.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(GroupRendererSortingByZ);

void GroupRendererSortingByZ::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstRenderers", _lstRenderers)
        .Field("_sortingLayerName", _sortingLayerName)
        .Field("_sortingOrder", _sortingOrder);
}

void GroupRendererSortingByZ::SetSortingOrder(int order) {
    _sortingOrder = order;
    for (auto& h : _lstRenderers) {
        if (auto* r = h.Get()) r->SetSortingOrder(_sortingOrder);
        // Also counts entries whose renderer is gone: from 5, with the second of three missing,
        // the others get 5 and 7.
        ++_sortingOrder;
    }
}

void GroupRendererSortingByZ::SetSortingLayerName(std::string name) {
    _sortingLayerName = std::move(name);
}

}  // namespace Brisko::Utils
