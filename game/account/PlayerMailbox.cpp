/*
 * Passes a deleted mail's id to the manager's mail model, doing nothing while either does not
 * exist.
 */
#include "game/account/PlayerMailbox.h"

#include "game/account/PlayerDataManager.h"

namespace Orl::AzureAPI {

void PlayerMailbox::DeleteLocalMail(const std::string& mailId) {
    if (!Game::Account::PlayerDataManager::IsInstanceValid()) return;
    if (auto& mail = Game::Account::PlayerDataManager::Instance()->Mail) mail->DeleteMail(mailId);
}

}  // namespace Orl::AzureAPI
