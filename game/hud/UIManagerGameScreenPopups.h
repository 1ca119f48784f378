#pragma once
// The game screen's popups as the UI manager opens them, from its popup database by name.
#include "game/hud/IGameScreenPopups.h"

namespace Game::UI {

class UIManagerGameScreenPopups final : public IGameScreenPopups {
public:
    bool Open(const std::string& popupName, Dask::UI::UIPopupParamPtr param) override;
    std::string_view ImplementationName() const override { return "UIManagerGameScreenPopups"; }
};

}  // namespace Game::UI
