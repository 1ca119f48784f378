#include "game/level/places/bonus/BonusView.h"

#include "game/level/characters/MountView.h"
#include "kit/pool/BriskoMultiObjectPool.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(BonusView);

void BonusView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    v.Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_poolModel", _poolModel)
        .Field("_mainModelContainer", _mainModelContainer)
        .Enum("bonusViewType", bonusViewType,
              {{"BonusCash", BonusViewType::BonusCash},
               {"BuffSpeed", BonusViewType::BuffSpeed},
               {"RefillToilet", BonusViewType::RefillToilet},
               {"RefillSauna", BonusViewType::RefillSauna},
               {"VIPCustomer", BonusViewType::VIPCustomer},
               {"RefillTea", BonusViewType::RefillTea},
               {"BuffCarry", BonusViewType::BuffCarry},
               {"BuffSpeedStaff", BonusViewType::BuffSpeedStaff},
               {"CollectAllCoins", BonusViewType::CollectAllCoins},
               {"WakeAllClient", BonusViewType::WakeAllClient},
               {"WakeAllStaff", BonusViewType::WakeAllStaff},
               {"BonusLiveOpsItem1", BonusViewType::BonusLiveOpsItem1},
               {"None", BonusViewType::None}})
        .Field("lstSpawnPos", lstSpawnPos);
}

void BonusView::ShowModel(int index) {
    auto* pool = _poolModel.Get();
    if (!pool) return;
    if (auto* shown = _mountView.Get()) shown->gameObject()->SetActive(false);
    _mountView = nullptr;
    auto* item = pool->Get(index);
    if (!item) return;
    auto* mount = item->GetComponent<MountView>();
    if (!mount) mount = item->GetComponentInChildren<MountView>(true);
    item->gameObject()->SetActive(true);
    if (mount) {
        mount->SetShadow(false);
        mount->ShowTrail(false);
        _mountView = mount;
    }
}

void BonusView::ChangeCurrentMainModel(bool active) {
    // The live event's own model is not in the game yet: with it, the container's children are
    // replaced by it; without it there is nothing to swap in.
    (void)active;
}

}  // namespace Game::Level
