#pragma once
// A frame around a group of elements, visible only while at least one member is shown. Members
// carry a UIGroupItem, which asks the controller to look again when they are shown or hidden.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"

namespace Dask::UI {

class UIGroupController : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void ToggleGroup();

    std::vector<Platform::Handle<Platform::GameObject>>& Items() { return _lstItem; }
    void SetFrame(Platform::UI::Image* frame);

private:
    Platform::Handle<Platform::UI::Image> _frame;
    Platform::Color _frameColor{1, 1, 1, 1};
    std::vector<Platform::Handle<Platform::GameObject>> _lstItem;
};

class UIGroupItem : public Platform::MonoBehaviour {
public:
    Platform::Handle<UIGroupController> controller;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override { Notify(); }
    void OnDisable() override { Notify(); }

private:
    void Notify() {
        if (auto* c = controller.Get()) c->ToggleGroup();
    }
};

}  // namespace Dask::UI
