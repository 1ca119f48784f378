/*
 * Decides when to ask the player for a rating and carries the request to the platform's review
 * flow. OnRoomUpgraded compares the progress with three remote values, and AskWhenReady waits for
 * a calm moment before it opens the popup. RateAndReview launches a request prepared by
 * InitReview, or prepares one first; if a forced preparation or a launch fails, the store page
 * opens instead. The review callbacks hold a handle to the manager, so one that arrives after it
 * is gone does nothing.
 */
#include "game/hud/RateUsManager.h"

#include <chrono>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/model/GameModel.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/services/UrlOpener.h"

namespace Game::UI {

REGISTER_COMPONENT(RateUsManager);

// The windows follow the game's calendar clock.
int64_t RateUsManager::NowSeconds() {
    return Game::Domain::GameModel::Clock->UtcNowSeconds();
}

void RateUsManager::Load() {
    // A stored text that does not convert keeps the default rather than stop the level's load.
    for (auto load :
         {+[](RateUsManager& m) { m._isRated.Load(); }, +[](RateUsManager& m) { m._hasShown.Load(); },
          +[](RateUsManager& m) { m._momentRefreshRateUs.Load(); }}) {
        // Each value has its own try, so one unreadable entry does not keep the others from
        // loading.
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
    // Zero or less once the window has passed: a refresh at 1000 read at 1300 gives kWindowSeconds
    // minus 300.
    return _momentRefreshRateUs.Value() + kWindowSeconds - NowSeconds();
}

void RateUsManager::RefreshRateUs() {
    // Starts a new window in which the prompt may appear again. _isRated is left alone, so a
    // player marked as rated is still not asked.
    _hasShown.SetValue(false);
    _momentRefreshRateUs.SetValue(NowSeconds());
}

bool RateUsManager::ShouldAskOnRoomUpgraded(int progress, int rateUnlock, int reshow2, int reshow1) {
    // These are exact matches, not minimums: with the defaults 15, 45 and 75, a progress of 46
    // does not ask, even if 45 was skipped.
    if (progress != rateUnlock && progress != reshow2 && progress != reshow1) return false;
    if (_isRated.Value() || _hasShown.Value()) return false;
    // Set before the popup opens, so another upgrade during the wait in AskWhenReady cannot start
    // a second prompt. It blocks the later thresholds too until RefreshRateUs clears it.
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
    Platform::Async::Forget(AskWhenReady());
}

Platform::Async::Task<void> RateUsManager::AskWhenReady() {
    // Never over the splash, and only once the camera is back on the player (not mid-pan over
    // the upgraded room); then a second more.
    while (SplashScreenHudView::IsSplashScreenOn()) co_await Platform::Async::NextFrame();
    for (;;) {
        // Looked up again each frame, since the controller may go away during the wait. With no
        // controller or camera the loop ends instead of waiting forever.
        auto* camera = TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
        if (!camera || camera->IsTargetingPlayer()) break;
        co_await Platform::Async::NextFrame();
    }
    co_await Platform::Async::Delay(1000);
    Dask::UI::UIManager::ShowPopup("RateUs");
}

void RateUsManager::InitReview(bool force, std::function<void()> then) {
    _preparing = true;
    Platform::Handle<RateUsManager> self(this);
    Platform::ReviewService::Instance().RequestReviewFlow(
        [self, force, then = std::move(then)](std::optional<Platform::ReviewInfo> info,
                                              const std::string& error) {
            auto* m = self.Get();
            if (!m) return;
            // Cleared on success and failure alike, and before the continuation runs.
            m->_preparing = false;
            if (info) {
                m->_playReviewInfo = std::move(info);
            } else {
                Game::Log::Info("[RateUsManager] no review request: " + error);
                if (force) m->DirectlyOpen();
            }
            // Runs after a failure too, so the continuation must check for itself that a request
            // is there, as LaunchPreparedReview does.
            if (then) then();
        });
}

void RateUsManager::RateAndReview() {
    if (_playReviewInfo) {
        LaunchPreparedReview();
        return;
    }
    Platform::Handle<RateUsManager> self(this);
    InitReview(true, [self] {
        // A failed forced preparation has opened the store page already: nothing to launch.
        if (auto* m = self.Get()) m->LaunchPreparedReview();
    });
}

void RateUsManager::LaunchPreparedReview() {
    if (!_playReviewInfo) return;
    const Platform::ReviewInfo info = *_playReviewInfo;
    // A prepared request is used once: it is copied out and cleared before the launch, so the next
    // RateAndReview prepares a new one.
    _playReviewInfo.reset();
    Platform::Handle<RateUsManager> self(this);
    Platform::ReviewService::Instance().LaunchReviewFlow(info, [self](const std::string& error) {
        if (error.empty()) return;
        Game::Log::Info("[RateUsManager] the review did not launch: " + error);
        if (auto* m = self.Get()) m->DirectlyOpen();
    });
}

void RateUsManager::DirectlyOpen() {
    Platform::UrlOpener::AllowHost("moorvale.example");
    Platform::UrlOpener::Open(StorePageURL);
}

}  // namespace Game::UI
