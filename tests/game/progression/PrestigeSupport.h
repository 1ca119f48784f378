#pragma once
// The prestige manager placed as the start-up scene places it, for tests that build a level without
// that scene. Given a level, it also makes that level the one in play for as long as it lives (the
// seam then goes back to what it held).
#include <functional>
#include <memory>
#include <utility>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "tests/game/SeamFakes.h"

namespace PrestigeTest {

class PlacedPrestigeManager {
public:
    explicit PlacedPrestigeManager(std::function<Game::GameManager*()> level = nullptr)
        : _previous(Orl::OrlUtil::Level.Shared()),
          _wasWired(Orl::OrlUtil::Level.IsWired()),
          _swapped(static_cast<bool>(level)) {
        if (_swapped) Orl::OrlUtil::Level.Set(SeamFakes::Level(std::move(level)));
        auto* go = Platform::GameObject::Create("PrestigeManager");
        _object = Platform::Handle<Platform::GameObject>(go);
        go->AddComponent<Game::Progression::PrestigeManager>();
    }
    ~PlacedPrestigeManager() {
        if (auto* go = _object.Get()) Platform::Object::DestroyImmediate(go);
        if (_swapped) {
            Orl::OrlUtil::Level.Set(_previous);
            if (!_wasWired) Orl::OrlUtil::Level.Reset();
        }
    }
    PlacedPrestigeManager(const PlacedPrestigeManager&) = delete;
    PlacedPrestigeManager& operator=(const PlacedPrestigeManager&) = delete;

private:
    std::shared_ptr<Orl::ILevelInPlay> _previous;
    bool _wasWired;
    bool _swapped;
    Platform::Handle<Platform::GameObject> _object;
};

}  // namespace PrestigeTest
