#pragma once
// Stand-in for the main game screen: remembers that it was set up for the world.
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class UIGameView : public Platform::MonoBehaviour {
public:
    void SetUp() { _setUp = true; }
    void UnlockDailyQuest() { _dailyQuestUnlocked = true; }
    bool IsSetUp() const { return _setUp; }

private:
    bool _setUp = false;
    bool _dailyQuestUnlocked = false;
};

}  // namespace Game::UI
