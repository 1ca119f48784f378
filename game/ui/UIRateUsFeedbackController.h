#pragma once
// The written-feedback popup after a rating below five stars: a non-blank text is sent through the
// feedback form titled with the stars given; a blank one sends nothing. Either way it closes.
#include <functional>
#include <memory>

#include "game/ui/UIPopupOrl.h"
#include "platform/services/FeedbackForm.h"
#include "platform/ui/InputField.h"

namespace Game::UI {

class UIRateUsFeedbackController : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnClosedCallback;
        std::function<void()> OnShownCallback;
        int Rate = 0;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnClickSubmit();
    Platform::FeedbackForm& Form() { return _feedbackForm; }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    Platform::Handle<Platform::UI::InputField> _inputField;
    Platform::Handle<Platform::UI::Button> _btnSubmit;
    Platform::FeedbackForm _feedbackForm;
    std::shared_ptr<Param> _param;
};

}  // namespace Game::UI
