#pragma once
// The device's mail inventory for the mail web functions' answers: the one the player-data manager
// holds, so a mail the server deleted is marked in what the mailbox shows.
#include "game/account/ILocalMailbox.h"

namespace Orl::AzureAPI {

class PlayerMailbox final : public ILocalMailbox {
public:
    void DeleteLocalMail(const std::string& mailId) override;
    std::string_view ImplementationName() const override { return "PlayerMailbox"; }
};

}  // namespace Orl::AzureAPI
