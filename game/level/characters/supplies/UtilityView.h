#pragma once
// The supply room in the world: its building and the walls that stand while it is hidden, its outer
// walls (one mesh per world level), its supply spots and the one spot of each guest request kind.
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/places/entities/ConstructionItemView.h"
#include "game/level/places/entities/EntityView.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

struct UtilityConfig {
    int Area = 1;
    int TargetPurchaseProgress = 0;
    void VisitFields(Platform::FieldVisitor& v);
};

class UtilityView : public EntityView {
public:
    UtilityView() { _type = Orl::EntityType::Utility; }
    int Sign() const { return _sign; }
    const std::vector<ItemUtilityView*>& Items() const { return _items; }
    const UtilityConfig& Config() const { return _config; }
    Platform::GameObject* MeshesHolder() const { return _meshesHolder.Get(); }
    ConstructionItemView* OutsideWalls() const { return _outsideWalls.Get(); }
    const std::map<Game::Config::InventoryType, ItemUtilityView*>& DctRequestUtil() const {
        return _dctRequestUtils;
    }

    void Awake() override;
    // Collects the room's supply spots; request kinds get their marker hidden until a guest asks.
    void SetUp();
    void HideWallsHiddenState();
    void UpdateWallsHiddenState(int lvl);
    void ToggleRequestUtilityMarker(Game::Config::InventoryType kind, bool show);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    int _sign = 0;
    std::vector<ItemUtilityView*> _items;
    UtilityConfig _config;
    Platform::Handle<Platform::GameObject> _meshesHolder;
    Platform::Handle<ConstructionItemView> _outsideWalls;
    Platform::Handle<Platform::GameObject> _wallsHiddenStateHolder;
    std::vector<Platform::Handle<ConstructionItemView>> _wallsHiddenState;
    std::map<Game::Config::InventoryType, ItemUtilityView*> _dctRequestUtils;
};

}  // namespace Game::Level
