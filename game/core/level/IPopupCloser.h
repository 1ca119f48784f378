#pragma once
// How the registry closes a popup it knows only by name (the mount ad's popup once the mount is
// granted).
#include <string>

#include "kit/core/seams/Seam.h"

namespace Game {

class IPopupCloser : public Dask::Core::SeamImplementation {
public:
    // Hides the popup of that name when it is shown.
    virtual void HidePopup(const std::string& name) = 0;
};

// No popup manager to ask (what a level has before the play state wires the UI's): nothing closes.
class NoPopupCloser final : public IPopupCloser {
public:
    void HidePopup(const std::string&) override {}
    std::string_view ImplementationName() const override { return "NoPopupCloser"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game
