#pragma once
// Opens a named popup when the button on the same object is clicked (a template's own wiring).
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace Dask::UI {

class UIPopupOpener : public Platform::MonoBehaviour {
public:
    std::string popupName;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Open();
};

}  // namespace Dask::UI
