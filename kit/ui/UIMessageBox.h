#pragma once
// The framework's question popup: a title, a body and one of three button rows. Its callback gets
// the button pressed and says whether the box may close. Callers pass texts already translated.
#include <functional>
#include <string>

#include "kit/ui/UIPopup.h"
#include "kit/ui/ZoToggle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Dask::UI {

class UIMessageBox : public UIPopup {
public:
    enum class MessageBoxType : int { OK = 0, OK_Cancel = 1, Yes_No = 2 };
    enum class MessageBoxAction : int { Accept = 0, Deny = 1, AdsAccept = 2 };
    using OnMessageBoxAction = std::function<bool(MessageBoxAction)>;

    struct MessageBoxParam : UIPopupParam {
        Dask::UI::UIMessageBox::MessageBoxType MessageBoxType = Dask::UI::UIMessageBox::MessageBoxType::OK;
        OnMessageBoxAction OnMessageBoxActionCallback;
        std::function<void()> OnMessageBoxShow;
        std::string MessageTitle;
        std::string MessageBody;
        // Called once when the box that showed this message has hidden, whatever closed it.
        std::function<void()> OnMessageBoxHidden;

        bool ExcuteAccept() { return Excute(MessageBoxAction::Accept); }
        bool ExcuteDeny() { return Excute(MessageBoxAction::Deny); }
        bool ExcuteAdsAccept() { return Excute(MessageBoxAction::AdsAccept); }

    private:
        bool Excute(MessageBoxAction a) {
            return OnMessageBoxActionCallback ? OnMessageBoxActionCallback(a) : true;
        }
    };

    void VisitFields(Platform::FieldVisitor& v) override;

    std::shared_ptr<MessageBoxParam> MessageBoxParameter() const;
    void SetMessageBoxParameter(std::shared_ptr<MessageBoxParam> p) { SetParameter(std::move(p)); }

    void OnOKClick() { Report(MessageBoxAction::Accept); }
    void OnYesClick() { Report(MessageBoxAction::Accept); }
    void OnCancelClick() { Report(MessageBoxAction::Deny); }
    void OnNoClick() { Report(MessageBoxAction::Deny); }

    // What the box shows now (tests and the window check read these).
    std::string ShownTitle() const;
    std::string ShownBody() const;

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void SetupData();
    void Report(MessageBoxAction action);

    Platform::Handle<Game::UI::ZoToggle> _zoTglOK, _zoTglOKCancel, _zoTglYesNo;
    Platform::Handle<Platform::UI::Text> _txtTitle, _txtMessage;
    Platform::Handle<Platform::UI::Button> _btnOK, _btnOKCancelOK, _btnCancel, _btnYes, _btnNo;
    // The parameter the texts on screen come from; a new one fills the box again.
    std::shared_ptr<UIPopupParam> _filledWith;
};

}  // namespace Dask::UI
