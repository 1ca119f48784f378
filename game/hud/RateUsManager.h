#pragma once
// Decides when to ask for a rating: a room upgrade chosen at one of three progress values of the
// world being played, at most once per 24-hour window, never again once the player has rated.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/account/StoredValue.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/services/ReviewService.h"

namespace Game::UI {

class RateUsManager : public Dask::Utils::ManualSingletonMono<RateUsManager> {
public:
    static constexpr int64_t kWindowSeconds = 86400;

    void Load();
    // Starts preparing the in-app review (not forced: a failure is silent).
    void Initialize() { InitReview(false); }
    // Prepares a review request; a forced preparation that fails opens the store page.
    // then runs once the preparation ended, whatever its outcome.
    void InitReview(bool force, std::function<void()> then = {});
    // The review after a five-star rating: prepared now when no request is held; a failed
    // launch opens the store page. One request serves one launch.
    void RateAndReview();
    // The game's page in the store, through the system's opener.
    void DirectlyOpen();
    bool HasPreparedReview() const { return _playReviewInfo.has_value(); }
    static inline const std::string StorePageURL = "https://moorvale.example/store";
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

private:
    static int64_t NowSeconds();
    void LaunchPreparedReview();
    static Platform::Async::Task<void> AskWhenReady();

    Game::Account::StoredValue<bool> _isRated{"AnalyticsCountService.IsRated", false};
    Game::Account::StoredValue<bool> _hasShown{"AnalyticsCountService.HasShown", false};
    Game::Account::StoredValue<int64_t> _momentRefreshRateUs{"AnalyticsCountService.momentRefreshRateUs", 0};
    bool _isFormOpened = false;
    std::optional<Platform::ReviewInfo> _playReviewInfo;
    bool _preparing = false;
};

}  // namespace Game::UI
