#pragma once
// The prestige manager placed as the start-up scene places it, for tests that build a level without
// that scene. Given a level, it also makes that level the one in play for as long as it lives.
#include <functional>
#include <utility>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace PrestigeTest {

class PlacedPrestigeManager {
public:
    explicit PlacedPrestigeManager(std::function<Game::GameManager*()> level = nullptr)
        : _previous(Orl::OrlUtil::CurrentGameManager), _swapped(static_cast<bool>(level)) {
        if (_swapped) Orl::OrlUtil::CurrentGameManager = std::move(level);
        auto* go = Platform::GameObject::Create("PrestigeManager");
        _object = Platform::Handle<Platform::GameObject>(go);
        go->AddComponent<Game::Progression::PrestigeManager>();
    }
    ~PlacedPrestigeManager() {
        if (auto* go = _object.Get()) Platform::Object::DestroyImmediate(go);
        if (_swapped) Orl::OrlUtil::CurrentGameManager = _previous;
    }
    PlacedPrestigeManager(const PlacedPrestigeManager&) = delete;
    PlacedPrestigeManager& operator=(const PlacedPrestigeManager&) = delete;

private:
    std::function<Game::GameManager*()> _previous;
    bool _swapped;
    Platform::Handle<Platform::GameObject> _object;
};

}  // namespace PrestigeTest
