#pragma once
// Clones a template object as often as asked and shows the first N items. Items are kept for
// reuse: the list never shrinks, the extra ones just stay hidden.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::UI {

class ListItemGenerator : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // The active items (this component's own list, reused by the next call).
    const std::vector<Platform::GameObject*>& Setup(int count);
    // A new list with the T of each active item (none where an item lacks one).
    template <class T>
    std::vector<T*> Setup(int count) {
        std::vector<T*> result;
        if (!Prepare(count, false)) return result;
        for (Platform::GameObject* go : _lstActiveItems) result.push_back(go->GetComponent<T>());
        return result;
    }

    void SetParts(Platform::Transform* container, std::vector<Platform::GameObject*> items);
    size_t AllItemCount() const { return _lstAllItems.size(); }

private:
    bool Prepare(int count, bool enableTabs);

    Platform::Handle<Platform::Transform> _container;
    std::vector<Platform::Handle<Platform::GameObject>> _lstAllItems;
    std::vector<Platform::GameObject*> _lstActiveItems;
};

}  // namespace Brisko::UI
