#pragma once
// The base of a tooltip's content panels: each kind reads its own message object.
#include <any>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::UI {

class UITooltipContent : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    virtual void Show(const std::any& message) = 0;
    Platform::UI::RectTransform* RTrans() const;

private:
    Platform::Handle<Platform::UI::RectTransform> _rTrans;
};

}  // namespace Brisko::UI
