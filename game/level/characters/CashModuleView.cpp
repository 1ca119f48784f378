/*
 * Exposes the per-world note pools as one scene field and finds a pool by world number.
 */
#include "game/level/characters/CashModuleView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(CashModuleView);

void CashModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("lstMoneyPool", _lstMoneyPool);
}

Game::UI::Pool::ComponentPoolFactory* CashModuleView::MoneyPool(int world) const {
    // World 0 gives index -1, refused below before the cast to size_t could make it huge.
    const int index = world - 1;
    if (index < 0 || index >= static_cast<int>(_lstMoneyPool.size())) return nullptr;
    return _lstMoneyPool[static_cast<size_t>(index)].Get();
}

}  // namespace Game::Level
