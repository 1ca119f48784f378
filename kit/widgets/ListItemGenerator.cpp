/*
 * Keeps a pool of list items that grows by cloning its first item and does not shrink on a smaller
 * count. Setup has Prepare show the first count items, hide the rest and collect the shown ones,
 * so 2 items asked for 3 gain one clone, and a later call for 1 hides two.
 */
#include "kit/widgets/ListItemGenerator.h"

#include "kit/core/Log.h"
#include "kit/ui/UIZoTab.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(ListItemGenerator);

void ListItemGenerator::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_container", _container).Field("_lstAllItems", _lstAllItems);
}

void ListItemGenerator::SetParts(Platform::Transform* container, std::vector<Platform::GameObject*> items) {
    _container = container;
    _lstAllItems.clear();
    for (auto* go : items) _lstAllItems.emplace_back(go);
}

bool ListItemGenerator::Prepare(int count, bool enableTabs) {
    _lstActiveItems.clear();
    // Items destroyed by someone else are dropped rather than handed out.
    std::erase_if(_lstAllItems, [](const auto& h) { return !h; });
    if (_lstAllItems.empty()) {
        Game::Log::Error("[ListItemGenerator]: need at least 1 item for prefab!");
        return false;
    }
    Platform::GameObject* prefab = _lstAllItems.front().Get();
    if (static_cast<int>(_lstAllItems.size()) < count) {
        // Clones start interactable whatever state the template's tab was left in.
        if (enableTabs)
            if (auto* tab = prefab->GetComponent<Game::UI::UIZoTab>()) tab->SetInteraction(true);
        while (static_cast<int>(_lstAllItems.size()) < count) {
            Platform::GameObject* clone = Platform::Object::Instantiate(prefab, _container.Get(), false);
            // A failed clone ends the growth, so fewer than count items may be shown.
            if (!clone) break;
            _lstAllItems.emplace_back(clone);
        }
    }
    for (size_t i = 0; i < _lstAllItems.size(); ++i) {
        Platform::GameObject* go = _lstAllItems[i].Get();
        go->SetActive(false);
        if (static_cast<int>(i) < count) {
            go->SetActive(true);
            _lstActiveItems.push_back(go);
        }
    }
    return true;
}

// The returned list is the member itself and is refilled by the next call. It is empty when no
// item is left to clone.
const std::vector<Platform::GameObject*>& ListItemGenerator::Setup(int count) {
    Prepare(count, true);
    return _lstActiveItems;
}

}  // namespace Brisko::UI
