#pragma once
// A list of tabs reached by index (the order they registered in).
#include <vector>

#include "kit/ui/UIZoTab.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class UIZoTabController : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // A tab registered twice is reported and kept once.
    void RegisterTab(UIZoTab* tab);
    // Clicks the tab at index; an index outside the list is reported and changes nothing.
    void ShowTab(int index);
    int Count() const { return static_cast<int>(_lstTabs.size()); }

private:
    std::vector<Platform::Handle<UIZoTab>> _lstTabs;
};

}  // namespace Game::UI
