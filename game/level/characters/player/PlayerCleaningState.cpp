#include "game/level/characters/player/PlayerCleaningState.h"

#include "game/core/level/LevelServices.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/services/GlobalEffectManager.h"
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
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->VibrateHaptic(Game::Services::VibrateType::Cleaning);
}

void PlayerCleaningState::Dispose() {
    PutItemBack();
    _timer->TICK() -= {this, &PlayerCleaningState::OnCleanTick};
    // Leaving mid-clean ends the cleaning sound and buzz with it.
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->StopSFX("sfx_cleaning");
    if (auto* fx = Game::Services::GlobalEffectManager::Instance())
        fx->StopHaptic(Game::Services::VibrateType::Cleaning);
}

void PlayerCleaningState::OnCleanTick() {
    OnTick();
}

void PlayerCleaningState::PutItemBack() {
    for (ItemController* spot : _items) _gameManager->AddItem(spot);
}

void PlayerCleaningState::PlayerOnItem() {
    bool anyLeft = false;
    // The skill tree speeds up room cleaning only (the foot massage's spots keep their pace).
    float factor = 1.0f;
    if (!_items.empty() && _items.front()->Type == ItemType::Clean)
        factor = Game::LevelServices::SkillBuffs->CleanSpdFactor();
    if (!(factor > 0)) factor = 1.0f;
    const float dt = factor * static_cast<float>(_timer->DeltaTime());
    for (ItemController* spot : _items) {
        auto& model = spot->Model();
        if (model.Duration < 0) continue;
        anyLeft = true;
        const bool wasLeft = model.Duration > 0;
        model.Duration -= dt;
        model.SetChanged();
        // Done once: a spot that ran down to exactly 0 is still counted on the next frame, and
        // must not finish the room a second time.
        if (wasLeft && model.Duration <= 0) {
            spot->FirePlayerDoQuest();
            spot->FireItemFinishedByPlayer();
        }
    }
    if (!anyLeft) OnItemFinished();
}

void PlayerCleaningState::OnItemFinished() {
    if (auto* audio = Game::Audio::AudioManager::Instance()) {
        audio->StopSFX("sfx_cleaning");
        audio->PlaySFX("sfx_finish");
    }
    const std::vector<ItemController*> items = _items;
    GameManager* gameManager = _gameManager;
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
    // The switch put every spot back; cleaned spots are not work any more.
    for (ItemController* spot : items) gameManager->RemoveItem(spot);
}

}  // namespace Game::Level
