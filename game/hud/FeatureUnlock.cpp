/*
 * Decides from a snapshot of the player's state whether a feature's button or guide is due, and
 * formats countdown texts. The functions read only their arguments and store nothing, so the
 * caller must pass fresh state and keep track of guides already shown.
 */
#include "game/hud/FeatureUnlock.h"

#include <cstdio>

namespace Game::UI {

namespace FeatureUnlock {

bool IsBeginnerState(const HudWorldState& s) {
    return s.world == 1 && s.prestigeResetsWorld1 <= 0;
}
// The exact negation of IsBeginnerState. Change the two together, or a state could count as both
// or as neither.
bool PastBeginner(const HudWorldState& s) {
    return s.world != 1 || s.prestigeResetsWorld1 > 0;
}

bool SkillTreeAtSetUp(const HudWorldState& s, int skilltreeUnlock) {
    return s.progress >= skilltreeUnlock || PastBeginner(s);
}
bool DailyQuestAtLevelStart(const HudWorldState& s, int questUnlockProgress) {
    return s.progress >= questUnlockProgress || s.dailyQuestUnlocked || s.world != 1;
}
bool CollectAllCoinsAvailable(const HudWorldState& s, int collectCoin) {
    return s.progress >= collectCoin || PastBeginner(s);
}
bool PassUnlocked(const HudWorldState& s, int passUnlock) {
    return s.progress >= passUnlock || s.world > 1 || s.prestigeResetsWorld1 > 0;
}
bool CompassVisible(const HudWorldState& s, bool listEmpty) {
    // Hides the compass at levels 1 and 2 even when its list has entries; CompassGuide fires at 3,
    // the first level where a beginner can see it.
    if (IsBeginnerState(s) && s.level <= 2) return false;
    return !listEmpty;
}

bool SkillTreeGuide(const HudWorldState& s, int newProgress, int skilltreeUnlock) {
    return newProgress == skilltreeUnlock && IsBeginnerState(s);
}
bool DailyQuestGuide(const HudWorldState& s, int progress, int questUnlockProgress) {
    // Compares with at-least, so progress that jumps over the threshold still brings the guide.
    // The unlocked flag is what ends it.
    return progress >= questUnlockProgress && !s.dailyQuestUnlocked && IsBeginnerState(s);
}
bool CompassGuide(const HudWorldState& s, int newLevel) {
    return newLevel == 3 && IsBeginnerState(s);
}
bool FundGuide(const HudWorldState& s, int areaNumber) {
    return areaNumber == 2 && IsBeginnerState(s);
}
bool ShopGuide(const HudWorldState& s, int roomNumber, int shopUnlock) {
    return roomNumber == shopUnlock && IsBeginnerState(s);
}
bool CollectAllCoinsGuide(const HudWorldState& s, int newProgress, int collectCoin) {
    return newProgress == collectCoin && IsBeginnerState(s);
}
bool PassGuide(const HudWorldState& s, int newProgress, int passUnlock) {
    return newProgress == passUnlock && IsBeginnerState(s);
}
bool FundOpens(const HudWorldState& s, bool area2Unlocked) {
    return area2Unlocked || PastBeginner(s);
}

}  // namespace FeatureUnlock

namespace {
// A null c selects the two-part form. Callers pass parts already reduced below 60 or 24, so the
// text fits the buffer easily.
std::string TwoDigits(long long a, long long b, const long long* c = nullptr) {
    char buf[32];
    if (c)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", a, b, *c);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", a, b);
    return buf;
}
}  // namespace

std::string MinutesSecondsText(long long seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 seconds are 62 minutes and 5 seconds; 62 % 60 leaves 2, giving "02:05".
    return TwoDigits(seconds / 60 % 60, seconds % 60);
}

std::string HoursMinutesSecondsText(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long s = seconds % 60;
    // 90061 seconds: 25 hours % 24 is 1, 1501 minutes % 60 is 1 and 1 second remains, giving
    // "01:01:01".
    return TwoDigits(seconds / 3600 % 24, seconds / 60 % 60, &s);
}

}  // namespace Game::UI
