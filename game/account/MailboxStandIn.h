#pragma once
// Stands in for the mailbox until it is built: the device keeps no mail inventory, so a mail the
// server deleted leaves nothing to update here.
#include "game/account/ILocalMailbox.h"

namespace Orl::AzureAPI {

class MailboxStandIn final : public ILocalMailbox {
public:
    void DeleteLocalMail(const std::string&) override {}
    std::string_view ImplementationName() const override { return "MailboxStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl::AzureAPI
