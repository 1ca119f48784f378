#pragma once
// A tab of a tab group. Only what the kit's list builder needs so far: switching the tab's
// button on or off.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace Dask::UI {

class UIZoTab : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Makes the tab's button interactable or not; without a button nothing happens.
    void SetInteraction(bool interactable);
    bool Interaction() const { return _button && _button->interactable(); }

private:
    Platform::Handle<Platform::UI::Button> _button;
};

}  // namespace Dask::UI
