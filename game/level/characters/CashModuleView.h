#pragma once
// The cash module's scene view: one pool of cash notes per world (world n uses element n - 1).
#include <vector>

#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class CashModuleView : public Platform::MonoBehaviour {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

    // The pool of the world, none when the view has no pool for it.
    Game::UI::Pool::ComponentPoolFactory* MoneyPool(int world) const;
    std::vector<Platform::Handle<Game::UI::Pool::ComponentPoolFactory>>& lstMoneyPool() {
        return _lstMoneyPool;
    }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<Game::UI::Pool::ComponentPoolFactory>> _lstMoneyPool;
    bool _initialized = false;
};

}  // namespace Game::Level
