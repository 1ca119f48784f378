#include "game/ui/UIControlPopup.h"

#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UIControlPopup);
REGISTER_COMPONENT(UIpoupuiyuiu);
REGISTER_COMPONENT(UILanguagePopup);

namespace {

// The parameter of this showing; another popup's record is a caller's mistake, logged.
template <class P>
std::shared_ptr<P> Read(const Dask::UI::UIPopupParamPtr& parameter, const char* popup) {
    auto param = std::dynamic_pointer_cast<P>(parameter);
    if (parameter && !param)
        Game::Log::Error(std::string("[") + popup + "] the parameter is of another popup");
    return param;
}

// Once per showing: the record is dropped before the call, so a second hide calls nothing.
template <class P>
void CloseOnce(std::shared_ptr<P>& param) {
    auto taken = std::move(param);
    param.reset();
    if (taken && taken->OnCloseCallback) taken->OnCloseCallback();
}

}  // namespace

void UIControlPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = Read<Param>(Parameter(), "UIControlPopup");
}

void UIControlPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    CloseOnce(_param);
}

void UILanguagePopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = Read<Param>(Parameter(), "UILanguagePopup");
}

void UILanguagePopup::OnHiding() {
    UIPopupOrl::OnHiding();
    CloseOnce(_param);
}

}  // namespace Game::UI
