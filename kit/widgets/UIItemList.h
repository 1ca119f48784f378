#pragma once
// A row of item cells built from a list. Cells are reused: the template (a child of the
// container) and the children after it are filled in order, new cells are cloned from the
// template when they run out, and unused ones are hidden. Only a forced refresh destroys cells.
#include <vector>

#include "kit/widgets/UIItem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/LayoutGroup.h"

namespace Brisko::UI {

class UIItemList : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void Setup(const std::vector<UIIcon::SpritePtr>& sprites, bool needNativeSize, bool forceRefresh);
    void Setup(const std::vector<ItemInfo>& items, bool needNativeSize, bool forceRefresh);
    // Every cell flies to the HUD; ends when the last cell's flight ends.
    Platform::Async::Routine JumpAllItemsToUIGlobal();

    const std::vector<Platform::Handle<UIItem>>& ListItems() const { return _lstItems; }

    void SetParts(Platform::Transform* container, UIItem* prefab,
                  Platform::UI::LayoutGroup* layout = nullptr) {
        _transContainer = container;
        _prefabItem = prefab;
        _layoutGroup = layout;
    }

private:
    template <class Entry, class Fill>
    void Build(const std::vector<Entry>& entries, bool needNativeSize, bool forceRefresh, Fill fill);

    Platform::Handle<Platform::Transform> _transContainer;
    Platform::Handle<Platform::UI::LayoutGroup> _layoutGroup;
    Platform::Handle<UIItem> _prefabItem;
    std::vector<Platform::Handle<UIItem>> _lstItems;
};

}  // namespace Brisko::UI
