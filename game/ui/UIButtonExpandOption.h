#pragma once
// A button that slides its row of options out to the left by the row's own width, and back.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

class UIButtonExpandOption : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;

    void OnClickButton();
    bool IsExpanding() const { return _isExpanding; }
    void SetContainer(Platform::UI::RectTransform* container) { _containerRTrans = container; }

private:
    Platform::Handle<Platform::UI::RectTransform> _containerRTrans;
    bool _isExpanding = false;
    float _moveDur = 0.3f;
};

}  // namespace Game::UI
