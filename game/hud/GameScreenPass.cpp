/*
 * Runs the season pass button from a few entry points that share one remaining-seconds value and
 * one timer record. Step drives the timed routine: it waits out the splash screen, starts a due
 * season, then follows the slow re-check or the per-second countdown that RecomputePass picks.
 * FireEffectsAddPassProgress hands the new total to ShowPassProgress, either at once or when the
 * flight calls back. StartPassRoutine has to come first, since Step does nothing while the phase
 * is Off.
 */
#include "game/hud/GameScreenPass.h"

#include <algorithm>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/FeatureUnlock.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "game/liveops/MoorvalePassIconController.h"
#include "game/ui/UIDoJumpManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

using Brisko::Analytics::RemoteConfigKey;

// The season ends at the midnight UTC that opens day startDay + durationDays: start day 100 with 7
// days ends at second 107 * 86400 = 9244800. After that the result is negative, and callers clamp
// it. The cast comes first so that the whole sum is done in 64 bits.
long long GameScreenPass::PassRemainSeconds(int startDay, long long nowUtcSeconds, int durationDays) {
    return (static_cast<long long>(startDay) + durationDays) * 86400LL - nowUtcSeconds;
}

void GameScreenPass::StartPassRoutine() {
    _pass = PassRoutine{};
    _pass.phase = PassRoutine::Phase::WaitSplash;
}

// Takes the season's state afresh from the clock, the model and the remote values. Without a model
// it changes nothing, so a routine in Wait tries again on its next Step.
void GameScreenPass::RecomputePass() {
    if (!_screen.Manager() || !_screen.Manager()->Model) return;
    auto& model = *_screen.Manager()->Model;
    const long long now = Game::Domain::GameModel::NowUtcSeconds();
    const long long today = Game::Domain::GameModel::DayNumber(now);
    const int duration = UIGameView::Remote(RemoteConfigKey::pass_duration, 7);
    const bool unlocked = FeatureUnlock::PassUnlocked(_screen.WorldState(),
                                                      UIGameView::Remote(RemoteConfigKey::pass_unlock, 36));
    const long long remain = PassRemainSeconds(model.LoadPassInitDate(), now, duration);
    bool active = false;
    if (remain < 0) {
        _remainSeconds = 0;
        _screen.ToggleUIElement(UIElement::PassBtn, false);
    } else if (remain != 0 && today >= model.LoadPassInitDate()) {
        _remainSeconds = remain;
        active = unlocked;
        _screen.ToggleUIElement(UIElement::PassBtn, active);
    } else {
        // Reached at exactly 0 seconds, or when the start day is still ahead; then the timer keeps
        // the positive remainder while the button stays hidden.
        _remainSeconds = std::max(0LL, remain);
        _screen.ToggleUIElement(UIElement::PassBtn, false);
    }
    _screen.Manager()->FirePassUpdated(active);
    if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
    if (active) FireEffectsAddPassProgress(model.LoadPassProgress(), 0);
    // A day or more left, or the season over: look again in a minute; else count the last day.
    if (_remainSeconds >= 86400 || _remainSeconds == 0) {
        _pass.phase = PassRoutine::Phase::Wait;
        _pass.wait = 60;
    } else {
        _pass.phase = PassRoutine::Phase::Count;
        _pass.wait = 1;
        _pass.counted = 0;
    }
}

void GameScreenPass::Step(float dt) {
    switch (_pass.phase) {
        case PassRoutine::Phase::Off:
            return;
        case PassRoutine::Phase::WaitSplash: {
            if (_pass.wait > 0) {
                _pass.wait -= dt;
                return;
            }
            if (SplashScreenHudView::IsSplashScreenOn()) {
                _pass.wait = 1;
                return;
            }
            if (!_screen.Manager() || !_screen.Manager()->Model) return;
            auto& model = *_screen.Manager()->Model;
            const long long today =
                Game::Domain::GameModel::DayNumber(Game::Domain::GameModel::NowUtcSeconds());
            // With 7 days and a pause of 3 the span is 10, so a season begun on day 100 is
            // followed by the next from day 110.
            const int span = UIGameView::Remote(RemoteConfigKey::pass_duration, 7) +
                             UIGameView::Remote(RemoteConfigKey::pass_off_interval, 0);
            // A season is due once the last one and its pause are over (a pass never started has
            // day 0, so it starts here).
            if (FeatureUnlock::PassUnlocked(_screen.WorldState(),
                                            UIGameView::Remote(RemoteConfigKey::pass_unlock, 36)) &&
                today - model.LoadPassInitDate() >= span)
                _screen.Manager()->ResetPass();
            // Runs after any reset so that it reads the start day left by it, and moves the
            // routine out of this phase; the due test above is therefore passed once per
            // StartPassRoutine.
            RecomputePass();
            return;
        }
        case PassRoutine::Phase::Wait:
            _pass.wait -= dt;
            if (_pass.wait <= 0) RecomputePass();
            return;
        case PassRoutine::Phase::Count:
            // The overshoot is carried into the next second: a wait that falls to -0.2 becomes
            // 0.8, so the countdown does not drift. After a long frame each Step takes off one
            // second until it has caught up.
            _pass.wait -= dt;
            if (_pass.wait > 0) return;
            _remainSeconds = std::max(0LL, _remainSeconds - 1);
            ++_pass.counted;
            if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
            // Re-read the clock every minute, or as soon as the season ends.
            if (_remainSeconds == 0 || _pass.counted >= 60)
                RecomputePass();
            else
                _pass.wait += 1;
            return;
    }
}

void GameScreenPass::UnlockPassAndGuide(int progress) {
    if (!FeatureUnlock::PassGuide(_screen.WorldState(), progress,
                                  UIGameView::Remote(RemoteConfigKey::pass_unlock, 36)))
        return;
    _screen.ToggleUIElement(UIElement::PassBtn, true, true, 90, [this] { _screen.Buttons().OnClickPass(); });
    if (!_screen.Manager() || !_screen.Manager()->Model) return;
    // The reset comes before the remainder is worked out, which needs the new season's start day.
    // The routine's phase and wait are left alone; in Wait it meets the season at its next
    // recompute.
    _screen.Manager()->ResetPass();
    const long long remain = PassRemainSeconds(_screen.Manager()->Model->LoadPassInitDate(),
                                               Game::Domain::GameModel::NowUtcSeconds(),
                                               UIGameView::Remote(RemoteConfigKey::pass_duration, 7));
    _remainSeconds = std::max(0LL, remain);
    _screen.Manager()->FirePassUpdated(true);
    if (auto* icon = PassIcon()) icon->SetTextTimer(_remainSeconds);
}

Game::LiveOps::MoorvalePassIconController* GameScreenPass::PassIcon() {
    auto* layout = _screen.Layout();
    return layout ? layout->_passIconController.Get() : nullptr;
}

void GameScreenPass::FireEffectsAddPassProgress(int prevProgress, int progressChanged) {
    const int points = prevProgress + progressChanged;
    auto* manager = UIDoJumpManager::IsInstanceValid() ? UIDoJumpManager::Instance() : nullptr;
    const auto& elements = _screen.UIElemetDictionary();
    auto it = elements.find(UIElement::PassBtn);
    auto* button = it == elements.end() ? nullptr : it->second.Get();
    auto* from = _screen.gameObject()->GetComponent<Platform::UI::RectTransform>();
    auto* to = button ? button->GetComponent<Platform::UI::RectTransform>() : nullptr;
    // Without a flight manager or both end points there is nothing to animate, so the new total
    // goes to the icon at once.
    if (!manager || !from || !to) {
        ShowPassProgress(points);
        return;
    }
    PathSetting path;
    path.Info = Orl::OrlItem(Orl::OrlItemType::Pass, progressChanged);
    path.From = Platform::Handle<Platform::UI::RectTransform>(from);
    path.To = Platform::Handle<Platform::UI::RectTransform>(to);
    path.Count = std::min(progressChanged, 10);
    // The view may be destroyed before the callback runs, so it is held by handle and the pass is
    // fetched through it instead of capturing this.
    manager->Play(path, [self = Platform::Handle<UIGameView>(&_screen), points] {
        if (auto* view = self.Get()) view->Pass().ShowPassProgress(points);
    });
}

namespace {
// Compares whole entries between underscores: looking for 2 in 1_12_3 finds nothing, where a plain
// substring search would match inside 12. An empty list gives one empty entry, which equals no
// number.
bool ListHolds(const std::string& joined, int level) {
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('_', start), joined.size());
        if (joined.compare(start, end - start, std::to_string(level)) == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

// Walks the levels upwards, relying on CumReq growing with the level, and stops at the one whose
// range holds the points. Below the first level's total the icon is left as it was.
void GameScreenPass::ShowPassProgress(int points) {
    const auto& pass = Orl::Config::ConfigManager::ConfigPass;
    const int levels = static_cast<int>(pass.Records().size());
    if (levels == 0 || !_screen.Manager() || !_screen.Manager()->Model) return;
    const auto& model = *_screen.Manager()->Model;
    const bool premium = model.LoadPassPremiumPurchased();
    const std::string claimedFree = model.LoadPassListRewardClaimedFree();
    const std::string claimedPremium = model.LoadPassListRewardClaimedPremium();
    auto* icon = PassIcon();
    auto* notices = NoticeManager::IsInstanceValid() ? NoticeManager::Instance() : nullptr;
    for (int level = 1; level < levels; ++level) {
        const auto* here = pass.GetByLevel(level);
        const auto* next = pass.GetByLevel(level + 1);
        if (!here || !next) break;
        // A reached level whose reward waits lights the badge. Below the first level's total no
        // level is reached, and none may say a reward waits.
        if (notices && here->CumReq <= points &&
            ((premium && !ListHolds(claimedPremium, level)) || !ListHolds(claimedFree, level)))
            notices->TriggerEvent(Notice::PassLevelUp, 1);
        if (here->CumReq <= points && points < next->CumReq) {
            if (icon) {
                icon->SetTextLevel(level);
                // With a CumReq of 100 here, 50 more needed for the next level and 120 points
                // held, the slider stands at 20 / 50 = 0.4. A requirement of 0 cannot be divided
                // by and counts as full.
                const float toNext = next->Requirement > 0
                                         ? static_cast<float>(points - here->CumReq) / next->Requirement
                                         : 1.f;
                icon->SetSlider(toNext, true);
            }
            return;
        }
    }
    // The loop needs a following level to compare with, so the last one is handled here with a
    // full slider.
    const auto* last = pass.GetByLevel(levels);
    if (icon && last && points >= last->CumReq) {
        icon->SetTextLevel(levels);
        icon->SetSlider(1.f, false);
    }
}

}  // namespace Game::UI
