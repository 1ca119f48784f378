#pragma once
// How the main game screen opens the popups behind its buttons and guides, by the popup's name.
// The play state wires the UI manager's popups in; until then the screen opens nothing.
#include <string>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "kit/ui/UIPopupParam.h"

namespace Game::UI {

class IGameScreenPopups : public Dask::Core::SeamImplementation {
public:
    // False when nothing opened.
    virtual bool Open(const std::string& popupName, Dask::UI::UIPopupParamPtr param) = 0;
};

// Stands in for the UI manager's popups before the play state starts: a screen without a level
// behind it has nothing to open.
class NoGameScreenPopups final : public IGameScreenPopups {
public:
    bool Open(const std::string&, Dask::UI::UIPopupParamPtr) override { return false; }
    std::string_view ImplementationName() const override { return "NoGameScreenPopups"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Game::UI
