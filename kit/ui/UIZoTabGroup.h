#pragma once
// A row of tabs with one current tab.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Game::UI {

class UIZoTab;

class UIZoTabGroup : public Platform::MonoBehaviour {
public:
    // Raised with the new current tab after a change.
    Platform::UI::UIEvent<UIZoTab*> OnTabChanged;

    void VisitFields(Platform::FieldVisitor& v) override;

    // Makes tab the current one (deselecting the one before); nothing when it already is.
    void ChangeTab(UIZoTab* tab);
    UIZoTab* CurrentTab() const { return _current.Get(); }
    UIZoTab* Current() const { return _current.Get(); }

    void AddTab(UIZoTab* tab);
    const std::vector<Platform::Handle<UIZoTab>>& Tabs() const { return _tabs; }

private:
    std::vector<Platform::Handle<UIZoTab>> _tabs;
    Platform::Handle<UIZoTab> _current;
};

}  // namespace Game::UI
