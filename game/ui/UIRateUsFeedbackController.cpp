/*
 * Collects a written comment after a rating and sends it through the platform's feedback form.
 * OnShowing takes the typed parameter, opens the form and tells the opener; OnClickSubmit fills
 * the form's current report and hides the popup; OnHiding closes the form and tells the opener
 * again.
 */
#include "game/ui/UIRateUsFeedbackController.h"

#include <algorithm>
#include <cctype>

#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace Game::UI {

REGISTER_COMPONENT(UIRateUsFeedbackController);

void UIRateUsFeedbackController::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_inputField", _inputField).Field("_btnSubmit", _btnSubmit);
}

void UIRateUsFeedbackController::OnInit() {
    UIPopupOrl::OnInit();
    Platform::Handle<UIRateUsFeedbackController> self(this);
    if (auto* b = _btnSubmit.Get())
        b->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->OnClickSubmit();
        });
}

void UIRateUsFeedbackController::OnShowing() {
    UIPopupOrl::OnShowing();
    // Dropped first, so that the early returns below do not leave an earlier opener's callback for
    // OnHiding to call.
    _param.reset();
    // A kept popup starts each showing with an empty text.
    if (auto* input = _inputField.Get()) input->SetTextWithoutNotify("");
    if (!Parameter()) return;
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIRateUsFeedbackController] opened with a parameter of another popup");
        return;
    }
    _feedbackForm.SetOpen(true);
    if (_param->OnShownCallback) _param->OnShownCallback();
}

void UIRateUsFeedbackController::OnHiding() {
    UIPopupOrl::OnHiding();
    _feedbackForm.SetOpen(false);
    if (_param && _param->OnClosedCallback) _param->OnClosedCallback();
}

void UIRateUsFeedbackController::OnClickSubmit() {
    const std::string text = _inputField.Get() ? _inputField.Get()->text() : std::string();
    // all_of is true for an empty range, so an empty text is blank as well. The unsigned char
    // parameter keeps isspace defined for bytes above 127, as in UTF-8 text.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) {
        auto& report = _feedbackForm.CurrentReport();
        // A Rate of 3 gives the title "Feedback 3 stars"; without a valid parameter the number is
        // 0.
        report.title = "Feedback " + std::to_string(_param ? _param->Rate : 0) + " stars";
        report.text = text;
        // Submit comes after the title and text are written, since it takes no arguments and works
        // from the form's own report.
        _feedbackForm.Submit();
    }
    Hide(false);
}

}  // namespace Game::UI
