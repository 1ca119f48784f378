/*
 * Copies the ids of the desktop centre's pending reminders into a vector the caller owns.
 */
#include "game/services/LocalNotificationCenter.h"

namespace Game::Services {

std::vector<int> DesktopLocalNotificationCenter::PendingIds() const {
    std::vector<int> ids;
    ids.reserve(_center->Pending().size());
    for (const auto& [id, n] : _center->Pending()) ids.push_back(id);
    return ids;
}

}  // namespace Game::Services
