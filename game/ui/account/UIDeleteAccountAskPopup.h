#pragma once
// The first question of an account deletion; its delete button leads on to the confirmation.
#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Button.h"

namespace Game::Account {

class UIDeleteAccountAskPopup : public Game::UI::UIPopupOrl {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    void OnBtnDeleteClick();

private:
    Platform::Handle<Platform::UI::Button> _btnDelete;
};

}  // namespace Game::Account
