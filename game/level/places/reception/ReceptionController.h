#pragma once
// The reception: exists from the start of every world, upgraded in levels (each sets its
// receptionists and its cash cap). One desk spot per queue; a check-in takes UnitProceedTime at the
// spot, done by the player or a receptionist. The guests themselves belong to the reception module.
#include <memory>
#include <vector>

#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemReceptionController.h"
#include "game/level/places/reception/LineController.h"
#include "game/level/places/reception/ReceptionModel.h"
#include "game/level/places/reception/ReceptionView.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"

namespace Game::Level {

class ReceptionState;

class ReceptionController : public EntityController {
public:
    // A registry-only reception (no scene, no states): what the registry's searches read.
    ReceptionController() = default;
    ReceptionController(ReceptionView* view, const Game::Config::ReceptionConfig& config,
                        Injection::Context& parent);
    ~ReceptionController() override;

    ReceptionView* View() const { return _view.Get(); }
    ReceptionModel* Reception() const { return _receptionModel; }
    const std::vector<std::unique_ptr<ItemReceptionController>>& Items() const { return _items; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    std::vector<LineController>& Lines() { return _lines; }
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;
    void Dispose() override;
    // The entrance fees' pile, when the scene gives the reception one.
    void CollectCashPiles(std::vector<CashPileBinding>& out) override;

protected:
    Game::Core::StateManager<Game::Core::State> _stateManager;

public:
private:
    ReceptionModel* _receptionModel = nullptr;
    Platform::Handle<ReceptionView> _view;
    std::vector<std::unique_ptr<ItemReceptionController>> _items;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::vector<LineController> _lines;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
