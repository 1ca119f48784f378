/*
 * Binds a bug's scene objects by field name and switches its visuals to the running event.
 * ChangeCurrentMainModel rebuilds the model under the holder from the manager's asset set, and the
 * two Show methods toggle the markers that the bug's states ask for. Handles are tested at use, so
 * an object that is gone or was not assigned is skipped.
 */
#include "game/liveops/BugView.h"

#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(BugView);

void BugView::VisitFields(Platform::FieldVisitor& v) {
    ItemFillBarView::VisitFields(v);
    v.Field("_area", _area)
        .Field("_navMeshAgent", _navMeshAgent)
        .Field("_imgLiveOpsItem1", _imgLiveOpsItem1)
        .Field("_objOutOfPoison", _objOutOfPoison)
        .Field("_circle", _circle)
        .Field("_mainModelContainer", _mainModelContainer)
        .Field("_container", _container)
        .Field("_lstSpawnPos", _lstSpawnPos);
}

Platform::Transform* BugView::Tranform() const {
    if (auto* t = _container.Get()) return t;
    return transform();
}

void BugView::ChangeCurrentMainModel(bool active) {
    if (!active || !Game::LiveOps::LiveOpsManager::IsInstanceValid()) return;
    const auto& assets = Game::LiveOps::LiveOpsManager::Instance()->LiveOpsAssets();
    auto* holder = _mainModelContainer.Get();
    if (!holder) return;
    // Children go from the last index down, so the walk stays valid even if a destroyed child
    // leaves the list at once.
    for (int i = holder->childCount() - 1; i >= 0; --i)
        if (auto* child = holder->GetChild(i)) Platform::Object::Destroy(child->gameObject());
    if (auto* icon = _imgLiveOpsItem1.Get(); icon && !assets.LiveOpsItemSprite1.empty())
        icon->SetSpritePath(assets.LiveOpsItemSprite1);
    // Cleared before the early returns below, so that it does not keep pointing at a particle
    // system of the model just destroyed.
    _capturedParticle = {};
    if (assets.LiveOpsCatchingObjectModel.empty()) return;
    auto model = Platform::Template::Load(assets.LiveOpsCatchingObjectModel);
    if (!model) return;
    if (auto* go = Platform::Object::Instantiate(*model, holder)) {
        go->transform()->SetLocalPosition({0, 0, 0});
        if (auto* particle = go->GetComponentInChildren<Platform::ParticleSystem>(true))
            _capturedParticle = Platform::Handle<Platform::ParticleSystem>(particle);
    }
}

void BugView::ShowOutOfPoison(bool show) {
    if (auto* marker = _objOutOfPoison.Get()) marker->SetActive(show);
}

void BugView::ShowCircleIndicator(bool show) {
    if (auto* circle = _circle.Get()) circle->SetActive(show);
    if (auto* bar = FillBar()) bar->gameObject()->SetActive(show);
}

}  // namespace Game::LiveOps
