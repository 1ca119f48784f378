#include "game/level/places/modules/UISpritesModule.h"

#include "game/ui/UILevelUpPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/RunSummary.h"

namespace Game::Level {

UISpritesModule::~UISpritesModule() {
    Dispose();
}

void UISpritesModule::Initialize() {
    _gameManager->ADD_GAME_PROGRESS() += {this, &UISpritesModule::AddGameProgress};
    _timer->TICK() += {this, &UISpritesModule::OnTick};
    PublishSummary();
}

void UISpritesModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_gameManager) _gameManager->ADD_GAME_PROGRESS() -= {this, &UISpritesModule::AddGameProgress};
    if (_timer) _timer->TICK() -= {this, &UISpritesModule::OnTick};
}

void UISpritesModule::AddGameProgress(Platform::Vector3, int delta, ProgressActionType type,
                                      std::string entity) {
    if (delta <= 0) return;
    AddProgress(delta, type, entity);
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_reward");
}

void UISpritesModule::AddProgress(int amount, ProgressActionType type, const std::string& entity) {
    auto& model = *_gameManager->Model;
    const int saved = model.LoadProgress();
    if (saved <= 0) Brisko::Analytics::AnalyticsManager::LogEvent("level_increase_1");
    const int progress = Game::Domain::GameModel::SaturatingAdd(saved, amount);
    model.SaveProgress(progress);
    _gameManager->FireProgressChanged(progress);
    Brisko::Analytics::AnalyticsManager::LogEvent("progress_reached",
                                                  {{"progress", std::to_string(progress)},
                                                   {"type", std::to_string(static_cast<int>(type))},
                                                   {"entity", entity}});
    CheckIfReachNewLvl(progress);
    model.Save();
    model.SetChanged();
    PublishSummary();
}

void UISpritesModule::CheckIfReachNewLvl(int progress) {
    if (!_levelView) return;
    auto& model = *_gameManager->Model;
    const int level = model.LoadLvl();
    if (progress < _levelView->MaxProgress(level)) return;
    const int next = level + 1;
    // The level never passes the number of areas + 1; at most one level per grant.
    if (_levelView->MaxLevels() < next) return;
    model.SaveLvl(next);
    _gameManager->FireLevelChanged(model.LoadLvl());
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_level_up");
    Game::Log::Info("[UISpritesModule] World " + std::to_string(model.Hotel) + " reached level " +
                    std::to_string(next));
    _pendingPopupLevel = next;
    _popupWait = 1.0f;
}

void UISpritesModule::OnTick() {
    if (_pendingPopupLevel <= 0) return;
    _popupWait -= static_cast<float>(_timer->DeltaTime());
    if (_popupWait > 0) return;
    Game::Log::Info("[UISpritesModule] LevelUp popup for level " + std::to_string(_pendingPopupLevel));
    auto param = std::make_shared<Game::UI::UILevelUpPopup::Param>();
    param->level = _pendingPopupLevel;
    _pendingPopupLevel = 0;
    Dask::UI::UIManager::ShowPopup("LevelUp", param);
}

void UISpritesModule::PublishSummary() const {
    auto& model = *_gameManager->Model;
    Platform::RunSummary::Set("level", std::to_string(model.LoadLvl()));
    Platform::RunSummary::Set("progress", std::to_string(model.LoadProgress()));
}

}  // namespace Game::Level
