#pragma once
// The supply module's scene view: a pool of carried items per supply kind, the supply room and the
// level's loaders and waiters.
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "game/level/characters/supplies/LoaderView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class UtilityModuleView : public Platform::MonoBehaviour {
public:
    using Pool = Game::UI::Pool::ComponentPoolFactory;

    // Collects the room, the staff and the pools, then hides the station supplies' spots until the
    // places that use them are bought.
    void Init();
    bool IsInitialized() const { return _initialized; }
    void HideInUtilityRoom();

    UtilityView* GetUtilityView() const { return _utilityView.Get(); }
    const std::vector<LoaderView*>& LoaderViews() const { return _loaderViews; }
    const std::map<Game::Config::InventoryType, Pool*>& InventoryMap() const { return _inventoryMap; }
    // Tests and tools.
    void SetPool(Game::Config::InventoryType kind, Pool* pool) { _inventoryMap[kind] = pool; }
    void SetUtilityView(UtilityView* view) { _utilityView = view; }
    void AddLoaderView(LoaderView* view) { _loaderViews.push_back(view); }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Pool> ToiletPaperPool, SadaCanPool, CoalPool, SushiPool, RamenPool, TowelPool, TeaPool,
        SakePool, OnigiriPool;
    Platform::Handle<UtilityView> _utilityView;
    std::vector<LoaderView*> _loaderViews;
    std::map<Game::Config::InventoryType, Pool*> _inventoryMap;
    bool _initialized = false;
};

}  // namespace Game::Level
