#pragma once
// The control-scheme and language popups: their entries make the choice; the popups carry the
// caller's close callback, so the settings popup can redraw its labels when they close.
#include <functional>
#include <memory>

#include "game/ui/UIPopupOrl.h"

namespace Game::UI {

class UIControlPopup : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallback;
    };

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    std::shared_ptr<Param> _param;
};

// The same popup under another name; a "Control" template may use either class.
class UIpoupuiyuiu : public UIControlPopup {};

class UILanguagePopup : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallback;
    };

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    std::shared_ptr<Param> _param;
};

}  // namespace Game::UI
