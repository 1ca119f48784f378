#pragma once
// The Rewards popup after an ad or an offer has paid: opened only once the camera is back on the
// player (an ad may have been watched while it panned elsewhere), with a short pause either side
// so that the popup never lands on a moving view.
#include <string>
#include <vector>

#include "game/core/data/OrlItem.h"
#include "platform/async/Task.h"

namespace Game::Services {

class RewardsPopupOnPlayer {
public:
    static constexpr int kPauseMs = 300;

    static Platform::Async::Task<void> Show(std::vector<Orl::OrlItem> items, std::string description);
};

}  // namespace Game::Services
