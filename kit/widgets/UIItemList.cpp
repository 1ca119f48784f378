/*
 * Fills a container with cells, one for each entry of a list. Both Setup forms share Build and
 * differ only in how a cell is filled. Build records the used cells in _lstItems, which the joint
 * flight later walks and the next forced refresh uses to find what to destroy. The flight switches
 * the layout group off, and the next Build switches it on again.
 */
#include "kit/widgets/UIItemList.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIItemList);

void UIItemList::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_transContainer", _transContainer)
        .Field("_layoutGroup", _layoutGroup)
        .Field("_prefabItem", _prefabItem);
}

template <class Entry, class Fill>
void UIItemList::Build(const std::vector<Entry>& entries, bool needNativeSize, bool forceRefresh, Fill fill) {
    if (auto* layout = _layoutGroup.Get()) layout->SetEnabled(true);
    Platform::Transform* container = _transContainer.Get();
    UIItem* prefab = _prefabItem.Get();
    if (!container) return;
    if (forceRefresh && prefab) {
        // Everything is detached and the template alone put back, so the walk below starts from a
        // container with a single child.
        container->DetachChildren();
        prefab->transform()->SetParent(container, false);
        const std::string prefabName = prefab->gameObject()->name();
        // The template can itself be a listed cell, so it is told apart from its clones by name
        // and kept.
        for (auto& cell : _lstItems)
            if (cell && cell->gameObject()->name() != prefabName)
                Platform::Object::Destroy(cell->gameObject());
    }
    _lstItems.clear();
    const int childCount = container->childCount();
    int next = 0;
    for (const Entry& entry : entries) {
        UIItem* cell = nullptr;
        // Children without a UIItem are passed over and do not use up an entry.
        while (next < container->childCount() && !cell)
            cell = container->GetChild(next++)->GetComponent<UIItem>();
        if (!cell) {
            if (!prefab) break;
            cell = Platform::Object::Instantiate(prefab, container);
            // Moves past the new clone, so the next entry does not find it and fill it again.
            next = container->childCount();
            if (!cell) break;
        }
        // Reused cells may have been hidden by an earlier, shorter list.
        cell->gameObject()->SetActive(true);
        fill(cell, entry);
        if (UIIcon* icon = cell->Icon(); needNativeSize && icon && icon->CanNativeSize())
            if (auto* image = icon->ImgIcon()) image->SetNativeSize();
        _lstItems.emplace_back(cell);
    }
    // Hides what the entries did not reach: with 4 children and 2 entries, next is 2 and children
    // 2 and 3 go inactive. Clones made above lie beyond the old childCount and are not touched.
    for (int i = next; i < childCount && i < container->childCount(); ++i)
        container->GetChild(i)->gameObject()->SetActive(false);
}

void UIItemList::Setup(const std::vector<UIIcon::SpritePtr>& sprites, bool needNativeSize,
                       bool forceRefresh) {
    Build(sprites, needNativeSize, forceRefresh,
          [](UIItem* cell, const UIIcon::SpritePtr& sprite) { cell->Setup(sprite, "", 0, false, false); });
}

void UIItemList::Setup(const std::vector<ItemInfo>& items, bool needNativeSize, bool forceRefresh) {
    Build(items, needNativeSize, forceRefresh,
          [](UIItem* cell, const ItemInfo& info) { cell->Setup(info, false, false); });
}

Platform::Async::Routine UIItemList::JumpAllItemsToUIGlobal() {
    // The cells keep their places while they vanish one by one.
    if (auto* layout = _layoutGroup.Get()) layout->SetEnabled(false);
    std::vector<UIItem*> cells;
    for (auto& cell : _lstItems)
        if (cell) cells.push_back(cell.Get());
    if (cells.empty()) co_return;
    // The flights run on the list because each cell deactivates itself at once. All start without
    // waiting for one another, and only the one of the last cell is awaited.
    for (size_t i = 0; i + 1 < cells.size(); ++i) StartCoroutine(cells[i]->JumpToUIGlobal());
    Platform::Async::Coroutine last = StartCoroutine(cells.back()->JumpToUIGlobal());
    co_await last;
}

}  // namespace Brisko::UI
