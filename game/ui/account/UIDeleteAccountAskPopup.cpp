/*
 * Deletes nothing itself: a tap on the delete button closes this popup and opens the next step.
 */
#include "game/ui/account/UIDeleteAccountAskPopup.h"

#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

REGISTER_COMPONENT(UIDeleteAccountAskPopup);

void UIDeleteAccountAskPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_btnDelete", _btnDelete);
}

void UIDeleteAccountAskPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    if (auto* b = _btnDelete.Get())
        b->onClick.AddListener({this, &UIDeleteAccountAskPopup::OnBtnDeleteClick});
}

void UIDeleteAccountAskPopup::OnBtnDeleteClick() {
    // Hidden before the confirmation is requested, so the question does not stay open beneath it.
    Hide(false);
    Dask::UI::UIManager::ShowPopup("DeleteAccountConfirm");
}

}  // namespace Game::Account
