/*
 * Binds the pick-up's scene fields and swaps the models it displays. ShowModel takes a mount from
 * the pool and keeps its MountView in _mountView, which is how the next call knows what to hide.
 * ChangeCurrentMainModel works apart from that, on the children of the main container, and touches
 * them only once the event's template has loaded.
 */
#include "game/level/places/bonus/BonusView.h"

#include "game/level/characters/MountView.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/core/Log.h"
#include "kit/pool/BriskoMultiObjectPool.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Game::Level {

REGISTER_COMPONENT(BonusView);

void BonusView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    // Each kind is paired with its name here, so a new BonusViewType needs a row in this list too.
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
    // Hiding comes before the pool is asked: an index without an item leaves no remembered mount
    // showing, and asking for the same item again still ends with it active.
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
    // Passing false does nothing; it does not bring the former model back.
    if (!active) return;
    auto* container = _mainModelContainer.Get();
    if (!container || !Game::LiveOps::LiveOpsManager::IsInstanceValid()) return;
    const std::string& path =
        Game::LiveOps::LiveOpsManager::Instance()->LiveOpsAssets().LiveOpsAdsRewardModel;
    // An empty path skips the load and ends in the same error branch as a failed one, before any
    // child is destroyed.
    auto tpl = path.empty() ? nullptr : Platform::Template::Load(path);
    if (!tpl) {
        Game::Log::Error("[BonusView] The live event has no ads-reward model \"" + path +
                         "\"; the old one stays");
        return;
    }
    auto* t = container->transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = t->childCount() - 1; i >= 0; --i) Platform::Object::Destroy(t->GetChild(i)->gameObject());
    auto* model = Platform::Object::Instantiate(*tpl, t);
    model->transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace Game::Level
