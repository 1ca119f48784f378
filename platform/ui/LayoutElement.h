/*
 * Hands fixed sizes to the layout code through the ILayoutElement getters, where LayoutUtility
 * weighs them against the other layout elements on the same object.
 */
#pragma once
// Overrides the layout sizes of its object, or takes it out of its parent's layout.
#include "platform/engine/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform::UI {

class LayoutElement : public Platform::Behaviour, public ILayoutElement {
public:
    // Honoured only while this component is active and enabled.
    bool ignoreLayout = false;
    void SetMinWidth(float v) { _minWidth = v; }
    void SetMinHeight(float v) { _minHeight = v; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }
    void SetLayoutPriority(int v) { _priority = v; }

    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _priority; }

    void VisitFields(FieldVisitor& v) override;

private:
    // A negative value means not set and is skipped by Property in LayoutUtility.cpp; 0 is a real
    // answer and can win.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // The highest priority that gives a value of 0 or more wins; on a tie the larger value does.
    int _priority = 1;
};

}  // namespace Platform::UI
