#pragma once
// The account deletion without its popups: the confirmation word, the deletion on the server
// under the save and sync locks, and the wipe of the device's data only once the server has
// confirmed. A refused or failed deletion releases the locks and leaves every local byte as it
// was. The thanks popup's hiding closes what is still open and runs its callback (leaving the
// game). The views ("DeleteAccountAsk", "DeleteAccountConfirm", "DeleteAccountThanks") call these.
#include <functional>
#include <memory>
#include <string>

#include "game/account/PlayerDataManager.h"
#include "platform/async/Task.h"

namespace Game::Account {

enum class DeletionOutcome { WrongWord, Busy, Failed, Deleted };

// What the confirm popup shows.
struct DeletionView {
    std::function<void(const std::string&)> ErrorAlert;  // a localised text key
    std::function<void()> ShowBlocker;                   // with its loading icon
    std::function<void()> HideBlocker;
    std::function<void()> CloseConfirm;  // animated
    // Opens "DeleteAccountThanks" with the callback.
    std::function<void(std::function<void()> callback)> ShowThanks;
    std::function<void()> Quit;  // default: the application quits
};

class AccountDeletion {
public:
    static constexpr const char* _confirmText = "DELETE";

    // Exact and case-sensitive: "delete" and " DELETE" are not the word.
    static bool IsConfirmWord(const std::string& typed) { return typed == _confirmText; }

    // The confirm popup's delete button.
    static Platform::Async::Task<DeletionOutcome> OnBtnDeleteClick(PlayerDataManager& owner,
                                                                   std::string typed, DeletionView view);
    static bool IsRunning() { return _running; }

    // The thanks popup hides: close "Settings" and "DeleteAccountConfirm" where visible, then run
    // the callback.
    static void OnThanksHiding(const std::function<void()>& closeSettingsIfVisible,
                               const std::function<void()>& closeConfirmIfVisible,
                               const std::function<void()>& callback);

    static void ResetForTests() { _running = false; }

private:
    static inline bool _running = false;
};

}  // namespace Game::Account
