/*
 * Fills a popup with the title, text and button row of its current parameter and turns button
 * presses into an answer. OnShowing fills the box, and OnShown fills it again if the parameter has
 * changed since. A press goes through Report, which asks the parameter's callback whether to hide.
 * _filledWith remembers the parameter on screen, so OnHidden notifies that one even if Parameter()
 * has since been replaced.
 */
#include "kit/ui/UIMessageBox.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIMessageBox);

void UIMessageBox::VisitFields(Platform::FieldVisitor& v) {
    UIPopup::VisitFields(v);
    v.Field("_zoTglOK", _zoTglOK).Field("_zoTglOKCancel", _zoTglOKCancel).Field("_zoTglYesNo", _zoTglYesNo);
    v.Field("_txtTitle", _txtTitle).Field("_txtMessage", _txtMessage);
    v.Field("_btnOK", _btnOK).Field("_btnOKCancelOK", _btnOKCancelOK).Field("_btnCancel", _btnCancel);
    v.Field("_btnYes", _btnYes).Field("_btnNo", _btnNo);
}

std::shared_ptr<UIMessageBox::MessageBoxParam> UIMessageBox::MessageBoxParameter() const {
    // Null when there is no parameter or it is of another type; SetupData then leaves the box as
    // it was and Report ignores the press.
    return std::dynamic_pointer_cast<MessageBoxParam>(Parameter());
}

void UIMessageBox::OnInit() {
    UIPopup::OnInit();
    if (auto* b = _btnOK.Get()) b->onClick.AddListener({this, &UIMessageBox::OnOKClick});
    if (auto* b = _btnOKCancelOK.Get()) b->onClick.AddListener({this, &UIMessageBox::OnOKClick});
    if (auto* b = _btnCancel.Get()) b->onClick.AddListener({this, &UIMessageBox::OnCancelClick});
    if (auto* b = _btnYes.Get()) b->onClick.AddListener({this, &UIMessageBox::OnYesClick});
    if (auto* b = _btnNo.Get()) b->onClick.AddListener({this, &UIMessageBox::OnNoClick});
}

void UIMessageBox::OnShowing() {
    UIPopup::OnShowing();
    SetupData();
}

void UIMessageBox::OnShown() {
    UIPopup::OnShown();
    // A message that came while the box was up replaces what it shows, so the buttons always
    // answer the message on screen.
    if (Parameter() != _filledWith) SetupData();
}

void UIMessageBox::OnHidden() {
    if (auto p = std::dynamic_pointer_cast<MessageBoxParam>(_filledWith)) {
        // Taken out and cleared before the call, so the same parameter cannot report twice, even
        // if the callback itself shows or hides a popup.
        auto hidden = std::move(p->OnMessageBoxHidden);
        p->OnMessageBoxHidden = nullptr;
        if (hidden) hidden();
    }
    _filledWith.reset();
    UIPopup::OnHidden();
}

void UIMessageBox::SetupData() {
    auto p = MessageBoxParameter();
    if (!p) {
        Game::Log::Error("Message box has no param??");
        return;
    }
    // Kept as the base pointer so that OnShown can compare it with Parameter() and skip a second
    // fill for the same message.
    _filledWith = Parameter();
    Game::UI::ZoToggle* chosen = nullptr;
    switch (p->MessageBoxType) {
        case MessageBoxType::Yes_No:
            chosen = _zoTglYesNo.Get();
            break;
        case MessageBoxType::OK_Cancel:
            chosen = _zoTglOKCancel.Get();
            break;
        case MessageBoxType::OK:
            chosen = _zoTglOK.Get();
            break;
    }
    if (chosen) {
        // The rows' group knows no current row at first: the others are put away by hand, so
        // exactly one row of buttons is ever on screen.
        for (auto* row : {_zoTglOK.Get(), _zoTglOKCancel.Get(), _zoTglYesNo.Get()})
            if (row && row != chosen) row->SetVisible(false);
        chosen->Show();
    }
    if (auto* t = _txtTitle.Get()) t->SetText(p->MessageTitle);
    if (auto* t = _txtMessage.Get()) t->SetText(p->MessageBody);
    if (p->OnMessageBoxShow) p->OnMessageBoxShow();
}

void UIMessageBox::Report(MessageBoxAction action) {
    // The local shared_ptr keeps the parameter alive while its callback runs, even if that
    // callback gives the box a new one.
    auto p = MessageBoxParameter();
    if (!p) return;
    // A callback returning false keeps the box open; with no callback the press closes it.
    const bool close = p->OnMessageBoxActionCallback ? p->OnMessageBoxActionCallback(action) : true;
    if (close) Hide(false);
}

std::string UIMessageBox::ShownTitle() const {
    auto* t = _txtTitle.Get();
    return t ? t->text() : std::string();
}

std::string UIMessageBox::ShownBody() const {
    auto* t = _txtMessage.Get();
    return t ? t->text() : std::string();
}

}  // namespace Dask::UI
