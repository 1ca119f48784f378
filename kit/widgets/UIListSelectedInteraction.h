#pragma once
// Switches a set of controls interactable together. A control added later keeps its own flag
// until the next change.
#include <optional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Selectable.h"

namespace Brisko::Utils {

class UIListSelectedInteraction : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void AddSelectable(Platform::UI::Selectable* control);
    void RemoveSelectable(Platform::UI::Selectable* control);

private:
    std::optional<std::vector<Platform::Handle<Platform::UI::Selectable>>> _lstUISelectable;
    bool _interactable = true;
};

}  // namespace Brisko::Utils
