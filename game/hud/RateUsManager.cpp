#include "game/hud/RateUsManager.h"

#include <chrono>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(RateUsManager);

int64_t RateUsManager::NowSeconds() {
    if (Now) return Now();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void RateUsManager::Load() {
    // A stored text that does not convert keeps the default rather than stop the level's load.
    for (auto load :
         {+[](RateUsManager& m) { m._isRated.Load(); }, +[](RateUsManager& m) { m._hasShown.Load(); },
          +[](RateUsManager& m) { m._momentRefreshRateUs.Load(); }}) {
        try {
            load(*this);
        } catch (const std::exception& e) {
            Game::Log::Error(std::string("[RateUsManager] A stored rate-us value is unreadable: ") +
                             e.what());
        }
    }
    _isFormOpened = false;
}

int64_t RateUsManager::GetSecsUntilRefresh() const {
    return _momentRefreshRateUs.Value() + kWindowSeconds - NowSeconds();
}

void RateUsManager::RefreshRateUs() {
    _hasShown.SetValue(false);
    _momentRefreshRateUs.SetValue(NowSeconds());
}

bool RateUsManager::ShouldAskOnRoomUpgraded(int progress, int rateUnlock, int reshow2, int reshow1) {
    if (progress != rateUnlock && progress != reshow2 && progress != reshow1) return false;
    if (_isRated.Value() || _hasShown.Value()) return false;
    _hasShown.SetValue(true);
    return true;
}

void RateUsManager::OnRoomUpgraded(int progress) {
    using Brisko::Analytics::RemoteConfigKey;
    auto& remote = Brisko::Analytics::FirebaseManager::Instance();
    if (!ShouldAskOnRoomUpgraded(progress, remote.GetIntConfig(RemoteConfigKey::rate_unlock, 15),
                                 remote.GetIntConfig(RemoteConfigKey::rate_reshow2, 75),
                                 remote.GetIntConfig(RemoteConfigKey::rate_reshow1, 45)))
        return;
    Dask::UI::UIManager::ShowPopup("RateUs");
}

}  // namespace Game::UI
