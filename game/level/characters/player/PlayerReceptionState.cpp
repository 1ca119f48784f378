/*
 * Starts the reception action on the player's view with a checking sound and leaves the rest to
 * the base item state. When the spot is done, its own listeners hear of it first, then come the
 * ad, sound, haptic and tutorial calls, and the player returns to idle. A service with no instance
 * just has its step skipped.
 */
#include "game/level/characters/player/PlayerReceptionState.h"

#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level {

void PlayerReceptionState::Initialize() {
    PlayerItemState::Initialize();
    if (auto* v = _player->View()) v->Reception();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_checking");
}

void PlayerReceptionState::OnItemFinished() {
    _item->FireItemFinished();
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime("Check-in Reception", 0);
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_checkin");
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->VibrateHaptic(Game::Services::VibrateType::EndAction);
    if (Game::UI::TutorialCtl::IsInstanceValid())
        Game::UI::TutorialCtl::Instance()->DisableTutorialAsync(
            static_cast<int>(Game::UI::TutorialSteps::TutCheckinAgain));
    // Last, because the switch replaces this state and no member may be used after it.
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
}

}  // namespace Game::Level
