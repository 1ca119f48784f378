/*
 * Fills the panel's texts from a Param carried in a std::any and keeps a copy, so that the button
 * can run its callback later.
 */
#include "kit/widgets/UITooltipMessage.h"

#include "kit/core/Log.h"
#include "kit/widgets/UITooltip.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UITooltipMessage);

void UITooltipMessage::VisitFields(Platform::FieldVisitor& v) {
    UITooltipContent::VisitFields(v);
    v.Field("_txtTitle", _txtTitle)
        .Field("_txtMessage", _txtMessage)
        .Field("_txtButton", _txtButton)
        .Field("_button", _button);
}

void UITooltipMessage::Awake() {
    if (auto* b = _button.Get()) b->onClick.AddListener({this, &UITooltipMessage::OnClick});
}

void UITooltipMessage::Show(const std::any& message) {
    gameObject()->SetActive(true);
    const auto* param = std::any_cast<Param>(&message);
    if (!param) {
        // The pointer form of any_cast gives null on a wrong type; dropping the old copy keeps a
        // click from running the previous message's callback.
        _param.reset();
        Game::Log::Error("Param is null");
        return;
    }
    _param = *param;
    if (auto* t = _txtTitle.Get()) t->SetText(param->Title);
    if (auto* t = _txtMessage.Get()) t->SetText(param->Message);
    if (auto* t = _txtButton.Get()) t->SetText(param->ButtonText);
}

void UITooltipMessage::OnClick() {
    // Closing comes first, so that a tooltip opened by the callback is not closed by this same
    // click.
    if (UITooltip* tooltip = UITooltip::Instance()) tooltip->OnBtnOverlayClick();
    if (_param && _param->OnClick) _param->OnClick();
}

}  // namespace Brisko::UI
