#pragma once
// The player types the confirmation word; only then is the account deleted on the server, and
// the device's data go only once the server has confirmed.
#include <memory>

#include "game/account/AccountDeletion.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Game::Account {

class UIDeleteAccountConfirmPopup : public Game::UI::UIPopupOrl {
public:
    static constexpr const char* _confirmText = AccountDeletion::_confirmText;

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    void OnBtnDeleteClick();

    Platform::UI::InputField* Input() const { return _txtInput.Get(); }
    // The last deletion's outcome, for whoever waits on a tap (none before the first).
    const std::shared_ptr<Platform::Async::Task<DeletionOutcome>>& LastDeletion() const {
        return _lastDeletion;
    }

private:
    Platform::Handle<Platform::UI::InputField> _txtInput;
    Platform::Handle<Platform::UI::Button> _btnDelete;
    std::shared_ptr<Platform::Async::Task<DeletionOutcome>> _lastDeletion;
};

}  // namespace Game::Account
