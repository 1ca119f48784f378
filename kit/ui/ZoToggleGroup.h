#pragma once
// Keeps at most one of its toggles shown: showing a member through the group hides the one
// shown before.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class ZoToggle;

class ZoToggleGroup : public Platform::MonoBehaviour {
public:
    ZoToggle* Current() const { return _current.Get(); }
    // Hides the current member (when there is one and it is not t), then makes t current and shown.
    void ShowToggle(ZoToggle* t);
    // Forgets the current member when it is t.
    void ClearCurrent(const ZoToggle* t);
    // The current member (when there is one) hides; t becomes current and shows.
    void ChangeTab(ZoToggle* t) { ShowToggle(t); }
    // t hides; the group has no current member any more when t was it.
    void HideTab(ZoToggle* t);

private:
    Platform::Handle<ZoToggle> _current;
};

}  // namespace Game::UI
