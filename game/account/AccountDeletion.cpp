#include "game/account/AccountDeletion.h"

#include "kit/core/Log.h"
#include "kit/playerdata/SyncManchine.h"
#include "platform/engine/Application.h"
#include "platform/engine/Handle.h"

namespace Game::Account {

using Brisko::LocalPlayerData::SyncManchine;
using Platform::Async::Task;

Task<DeletionOutcome> AccountDeletion::OnBtnDeleteClick(PlayerDataManager& owner, std::string typed,
                                                        DeletionView view) {
    if (!IsConfirmWord(typed)) {
        if (view.ErrorAlert) view.ErrorAlert("txtTypeDelete");
        co_return DeletionOutcome::WrongWord;
    }
    // One deletion at a time: a second tap must not start another.
    if (_running) co_return DeletionOutcome::Busy;
    _running = true;
    const Platform::Handle<PlayerDataManager> self(&owner);
    if (view.ShowBlocker) view.ShowBlocker();
    // From here nothing is saved or synchronised: the data are about to go.
    owner.LockSave = true;
    SyncManchine::LockSync = true;

    bool ok = false;
    try {
        ok = co_await owner.DeleteAccount();
    } catch (const std::exception& e) {
        Log::Error(std::string("[AccountDeletion] the deletion failed: ") + e.what());
        ok = false;
    }
    if (view.CloseConfirm) view.CloseConfirm();
    auto* o = self.Get();
    if (!ok || !o) {
        // The server has not confirmed: nothing local is touched and play goes on.
        if (o) o->LockSave = false;
        SyncManchine::LockSync = false;
        if (view.HideBlocker) view.HideBlocker();
        _running = false;
        co_return DeletionOutcome::Failed;
    }
    // The server has confirmed: only now are the device's data wiped. The locks stay up until
    // the game quits, so nothing writes them back.
    co_await o->Logout(false);
    if (view.HideBlocker) view.HideBlocker();
    std::function<void()> quit =
        view.Quit ? view.Quit : std::function<void()>([] { Platform::Application::Quit(); });
    if (view.ShowThanks) {
        view.ShowThanks(quit);
    } else {
        quit();
    }
    _running = false;
    co_return DeletionOutcome::Deleted;
}

void AccountDeletion::OnThanksHiding(const std::function<void()>& closeSettingsIfVisible,
                                     const std::function<void()>& closeConfirmIfVisible,
                                     const std::function<void()>& callback) {
    if (closeSettingsIfVisible) closeSettingsIfVisible();
    if (closeConfirmIfVisible) closeConfirmIfVisible();
    if (callback) callback();
}

}  // namespace Game::Account
