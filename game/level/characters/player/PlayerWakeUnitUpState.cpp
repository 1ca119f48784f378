/*
 * Counts down a sleep spot while the player works on it, with the spot taken out of the registry
 * meanwhile. Once its duration drops below zero, the quest and finish events fire and the player
 * goes idle. Leaving the state early keeps the time already worked off in the spot's model.
 */
#include "game/level/characters/player/PlayerWakeUnitUpState.h"

#include "game/level/characters/player/PlayerIdleState.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level {

void PlayerWakeUnitUpState::Initialize() {
    // No buff countdowns while waking a guest: only the frame tick.
    _gameManager->RemoveItem(_item);
    _timer->TICK() += {this, &PlayerWakeUnitUpState::OnTickOnly};
    if (auto* v = _player->View()) {
        v->SetLayerWeight(CarriedCount());
        v->PlayIdleAnimation();
    }
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->VibrateHaptic(Game::Services::VibrateType::Cleaning);
}

void PlayerWakeUnitUpState::OnTickOnly() {
    OnTick();
}

void PlayerWakeUnitUpState::PlayerOnItem() {
    auto& model = _item->Model();
    model.Duration -= static_cast<float>(_timer->DeltaTime());
    model.SetChanged();
    if (model.Duration < 0) {
        _item->FirePlayerDoQuest();
        _item->FireItemFinishedByPlayer();
        OnItemFinished();
    }
}

void PlayerWakeUnitUpState::OnItemFinished() {
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_finish");
    // Copied to locals because the switch ends this state. The removal has to follow the switch,
    // since Dispose puts the spot back.
    ItemController* item = _item;
    GameManager* gameManager = _gameManager;
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
    gameManager->RemoveItem(item);
}

void PlayerWakeUnitUpState::Dispose() {
    PutItemBack();
    _timer->TICK() -= {this, &PlayerWakeUnitUpState::OnTickOnly};
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->StopHaptic(Game::Services::VibrateType::Cleaning);
}

}  // namespace Game::Level
