#pragma once
// When the main game screen's feature buttons appear. Guided unlocks (the button shown with the
// tutorial hand) compare with equality, so a threshold that progress jumps over shows no guide;
// level-start rules compare with at-least. Guides run only in the beginner state: world 1 with no
// prestige reset of world 1.
#include <string>

namespace Game::UI {

struct HudWorldState {
    int world = 1;
    int prestigeResetsWorld1 = 0;
    int progress = 0;
    int level = 1;
    bool dailyQuestUnlocked = false;
};

namespace FeatureUnlock {

bool IsBeginnerState(const HudWorldState& s);
// Beyond the beginner state every feature is open from the start.
bool PastBeginner(const HudWorldState& s);

// Level start.
bool SkillTreeAtSetUp(const HudWorldState& s, int skilltreeUnlock);
bool DailyQuestAtLevelStart(const HudWorldState& s, int questUnlockProgress);
bool CollectAllCoinsAvailable(const HudWorldState& s, int collectCoin);
bool PassUnlocked(const HudWorldState& s, int passUnlock);
// The compass follows its list, but stays off for a beginner below level 3.
bool CompassVisible(const HudWorldState& s, bool listEmpty);

// Guided unlocks: true when the button is to be shown with the hand.
bool SkillTreeGuide(const HudWorldState& s, int newProgress, int skilltreeUnlock);
bool DailyQuestGuide(const HudWorldState& s, int progress, int questUnlockProgress);
bool CompassGuide(const HudWorldState& s, int newLevel);
bool FundGuide(const HudWorldState& s, int areaNumber);
bool ShopGuide(const HudWorldState& s, int roomNumber, int shopUnlock);
bool CollectAllCoinsGuide(const HudWorldState& s, int newProgress, int collectCoin);
bool PassGuide(const HudWorldState& s, int newProgress, int passUnlock);
// The fund button opens the fund only once area 2 is bought, or past the beginner state.
bool FundOpens(const HudWorldState& s, bool area2Unlocked);

}  // namespace FeatureUnlock

// Countdown texts: "mm:ss" from the minutes and seconds parts (hours dropped) and "hh:mm:ss" from
// the hours, minutes and seconds parts (days dropped), two digits each.
std::string MinutesSecondsText(long long seconds);
std::string HoursMinutesSecondsText(long long seconds);

}  // namespace Game::UI
