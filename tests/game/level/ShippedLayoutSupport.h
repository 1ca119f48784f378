#pragma once
// A world as its shipped layout lays it out, for the content tests: the layout's places, and a level
// object with the places' manager and the entity module's view to build them on.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/EntityModuleView.h"
#include "platform/engine/GameObject.h"

namespace LevelTest {

inline std::optional<std::vector<Game::Level::MoorvalePlace>> ShippedLayout(int world, std::string& error) {
    std::ifstream in(Game::Level::MoorvalePlacesManager::LayoutPath(world));
    std::stringstream text;
    text << in.rdbuf();
    return Game::Level::MoorvalePlacesManager::ParseLayout(text.str(), error);
}

struct PlacedLevel {
    Platform::GameObject* root = nullptr;
    Game::Level::MoorvalePlacesManager* manager = nullptr;
    Game::Level::EntityModuleView* entities = nullptr;
};

inline PlacedLevel CreatePlacedLevel() {
    PlacedLevel out;
    out.root = Platform::GameObject::Create("Level");
    out.manager = out.root->AddComponent<Game::Level::MoorvalePlacesManager>();
    out.entities = out.root->AddComponent<Game::Level::EntityModuleView>();
    return out;
}

}  // namespace LevelTest
