/*
 * Keeps a pointer to the configuration, which must outlive the manager, and loads the model.
 */
#include "core/level/GameManager.h"

namespace Game {

GameManager::GameManager(Game::Config::GameConfig& config) : _config(&config), _model(Game::Domain::GameModel::Load(config)) {}

}  // namespace Game
