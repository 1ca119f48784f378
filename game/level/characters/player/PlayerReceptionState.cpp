#include "game/level/characters/player/PlayerReceptionState.h"

#include "game/level/characters/player/PlayerIdleState.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level {

void PlayerReceptionState::Initialize() {
    PlayerItemState::Initialize();
    if (auto* v = _player->View()) v->Reception();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_checking");
}

void PlayerReceptionState::OnItemFinished() {
    _item->FireItemFinished();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_checkin");
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
}

}  // namespace Game::Level
