#pragma once
// The player's mail inventory as the mailbox shows it: replaced by every server copy, which
// tells the listeners.
#include <functional>
#include <vector>

#include "game/core/records/MailInventoryServerModel.h"

namespace Game::Progression {

class PlayerMail {
public:
    explicit PlayerMail(Orl::MailInventoryServerModel inventory = {}) : _inventory(std::move(inventory)) {}

    void Setup(Orl::MailInventoryServerModel inventory) {
        _inventory = std::move(inventory);
        // A copy: a listener may add or remove listeners while it is told.
        auto listeners = _onMailUpdate;
        for (auto& l : listeners)
            if (l) l();
    }
    const Orl::MailInventoryServerModel& Inventory() const { return _inventory; }
    void AddMailUpdateListener(std::function<void()> listener) {
        _onMailUpdate.push_back(std::move(listener));
    }

private:
    Orl::MailInventoryServerModel _inventory;
    std::vector<std::function<void()>> _onMailUpdate;
};

}  // namespace Game::Progression
