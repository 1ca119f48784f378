#include "game/level/characters/player/PlayerCleaningState.h"

#include "game/level/characters/player/PlayerIdleState.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level {

void PlayerCleaningState::Initialize() {
    for (ItemController* spot : _items) {
        _gameManager->RemoveItem(spot);
        spot->FirePlayerCleaningItem();
    }
    _timer->TICK() += {this, &PlayerCleaningState::OnCleanTick};
    if (auto* v = _player->View()) v->Clean();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_cleaning");
}

void PlayerCleaningState::Dispose() {
    PutItemBack();
    _timer->TICK() -= {this, &PlayerCleaningState::OnCleanTick};
}

void PlayerCleaningState::OnCleanTick() {
    OnTick();
}

void PlayerCleaningState::PutItemBack() {
    for (ItemController* spot : _items) _gameManager->AddItem(spot);
}

void PlayerCleaningState::PlayerOnItem() {
    bool anyLeft = false;
    const float dt = static_cast<float>(_timer->DeltaTime());
    for (ItemController* spot : _items) {
        auto& model = spot->Model();
        if (model.Duration < 0) continue;
        anyLeft = true;
        model.Duration -= dt;
        model.SetChanged();
        if (model.Duration <= 0) {
            spot->FirePlayerDoQuest();
            spot->FireItemFinishedByPlayer();
        }
    }
    if (!anyLeft) OnItemFinished();
}

void PlayerCleaningState::OnItemFinished() {
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_finish");
    const std::vector<ItemController*> items = _items;
    GameManager* gameManager = _gameManager;
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
    // The switch put every spot back; cleaned spots are not work any more.
    for (ItemController* spot : items) gameManager->RemoveItem(spot);
}

}  // namespace Game::Level
