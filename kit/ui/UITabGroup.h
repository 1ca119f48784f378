#pragma once
// The selectable tab buttons of one row, with the one selected now.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class UITabButton;

class UITabGroup : public Platform::MonoBehaviour {
public:
    void Subcribe(UITabButton* tab);
    // Deselects the current button (when there is one), then selects tabButton; with triggerEvent
    // false neither raises its events. The current button again is deselected and reselected.
    void ChangeTab(UITabButton* tabButton, bool triggerEvent);
    UITabButton* Current() const { return _current.Get(); }
    const std::vector<Platform::Handle<UITabButton>>& Tabs() const { return _listTabs; }

private:
    std::vector<Platform::Handle<UITabButton>> _listTabs;
    Platform::Handle<UITabButton> _current;
};

}  // namespace Game::UI
