#pragma once
// The supply room in the world: its building, its supply spots and the one spot of each guest
// request kind.
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

struct UtilityConfig {
    int Area = 1;
    int TargetPurchaseProgress = 0;
};

class UtilityView : public Platform::MonoBehaviour {
public:
    int Sign() const { return _sign; }
    const UtilityConfig& Config() const { return _config; }
    Platform::GameObject* MeshesHolder() const { return _meshesHolder.Get(); }
    const std::vector<ItemUtilityView*>& Items() const { return _items; }
    const std::map<Game::Config::InventoryType, ItemUtilityView*>& DctRequestUtil() const {
        return _dctRequestUtils;
    }

    // Collects the room's supply spots; request kinds get their marker hidden until a guest asks.
    void SetUp();
    void ToggleRequestUtilityMarker(Game::Config::InventoryType kind, bool show);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    int _sign = 0;
    UtilityConfig _config;
    Platform::Handle<Platform::GameObject> _meshesHolder;
    std::vector<ItemUtilityView*> _items;
    std::map<Game::Config::InventoryType, ItemUtilityView*> _dctRequestUtils;
};

}  // namespace Game::Level
