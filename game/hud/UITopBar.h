#pragma once
// The row of buttons at the top of the main game screen: settings, mailbox, the shop shortcuts on
// the gem and cash counters, and the clover shortcut to the daily quests.
#include <string>

#include "game/hud/HudHandlerButton.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class UITopBar : public Platform::MonoBehaviour, public IHudHandlerTarget {
public:
    void OnClickOpenSettingPopup();
    void OnClickOpenMailBoxPopup();
    void OnClickOpenShopGem();
    void OnClickOpenShopCash();
    // Opens the daily quests only once they have been unlocked in this game.
    void OnClickCloverAdd();
    bool InvokeHandler(const std::string& handler) override;
};

}  // namespace Game::UI
