#pragma once
// Decides when to ask for a rating: a room upgrade chosen at one of three progress values of the
// world being played, at most once per 24-hour window, never again once the player has rated.
#include <cstdint>

#include "game/account/StoredValue.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::UI {

class RateUsManager : public Dask::Utils::ManualSingletonMono<RateUsManager> {
public:
    static constexpr int64_t kWindowSeconds = 86400;

    void Load();
    // Starts preparing the in-app review (none exists on this platform: nothing to prepare).
    void Initialize() {}
    bool CheckRateRefreshable() const { return GetSecsUntilRefresh() < 0; }
    int64_t GetSecsUntilRefresh() const;
    void RefreshRateUs();
    // True when this upgrade at this progress asks for a rating now (the shown flag is then stored).
    bool ShouldAskOnRoomUpgraded(int progress, int rateUnlock, int reshow2, int reshow1);
    // Fire-and-forget: asks once the level is in front, through the popup "RateUs".
    void OnRoomUpgraded(int progress);

    bool IsRated() const { return _isRated.Value(); }
    void SetIsRated(bool rated) { _isRated.SetValue(rated); }
    bool HasShown() const { return _hasShown.Value(); }
    bool IsFormOpened() const { return _isFormOpened; }
    void SetIsFormOpened(bool open) { _isFormOpened = open; }

    // The clock the windows follow (UTC seconds); replaceable in tests.
    static inline int64_t (*Now)() = nullptr;

private:
    static int64_t NowSeconds();

    Game::Account::StoredValue<bool> _isRated{"AnalyticsCountService.IsRated", false};
    Game::Account::StoredValue<bool> _hasShown{"AnalyticsCountService.HasShown", false};
    Game::Account::StoredValue<int64_t> _momentRefreshRateUs{"AnalyticsCountService.momentRefreshRateUs", 0};
    bool _isFormOpened = false;
};

}  // namespace Game::UI
