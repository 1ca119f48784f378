/*
 * Reuses instances of a single template through a stack. Get pops the latest returned instance or
 * instantiates a new one; deactivating an instance sends it back through OnDisable and Disable.
 * The _pooled flag is set when an instance enters the stack and cleared when Get pops it, which is
 * how Disable recognises a second return.
 */
#include "kit/pool/BriskoObjectPool.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(BriskoObjectPool);
REGISTER_COMPONENT(BriskoObjectPoolItem);

namespace {
bool Usable(const BriskoObjectPoolItem* item) {
    return item && !item->IsDestroying() && !item->gameObject()->IsDestroying();
}
}  // namespace

void BriskoObjectPoolItem::Init(BriskoObjectPool* pool) {
    _poolManager = pool;
}

void BriskoObjectPoolItem::OnDisable() {
    if (BriskoObjectPool* pool = _poolManager.Get()) pool->Disable(this);
}

void BriskoObjectPool::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_prefabItem", _prefabItem).Field("_transContainer", _transContainer);
}

// Loads the reference when a template is first needed and keeps the result. One given through
// SetPrefab takes its place, so the reference is then left unloaded.
std::shared_ptr<const Platform::Template> BriskoObjectPool::Prefab() {
    if (!_prefab && !_prefabItem.empty()) _prefab = _prefabItem.Get();
    return _prefab;
}

BriskoObjectPoolItem* BriskoObjectPool::Get() {
    BriskoObjectPoolItem* item = nullptr;
    // If A was returned before B, B is popped first; if B has since been destroyed, the loop drops
    // it and tries A.
    while (!item && !_inActiveObjs.empty()) {
        BriskoObjectPoolItem* top = _inActiveObjs.back().Get();
        _inActiveObjs.pop_back();
        if (!top) continue;  // destroyed while pooled
        // Cleared even for an instance that is then skipped, so that its next deactivation can
        // stack it again.
        top->_pooled = false;
        // Reactivated by someone else while it waited: it is in use, not ours to hand out.
        if (!Usable(top) || top->gameObject()->activeSelf()) continue;
        item = top;
    }
    if (!item) {
        auto prefab = Prefab();
        if (!prefab) return nullptr;
        Platform::GameObject* go = Platform::Object::Instantiate(*prefab, _transContainer.Get());
        if (!go) return nullptr;
        item = go->GetComponent<BriskoObjectPoolItem>();
        if (!item) {
            Platform::Debug::LogError("BriskoObjectPool: the template '" + prefab->name() +
                                      "' has no BriskoObjectPoolItem");
            // The copy could never return to the pool without the component, so it is not left in
            // the scene.
            Platform::Object::DestroyImmediate(go);
            return nullptr;
        }
        // Only a new copy has its local transform reset; a reused one is handed out without this
        // step.
        Platform::Transform* t = go->transform();
        t->SetLocalScale(Platform::Vector3::one());
        t->SetLocalRotation(Platform::Quaternion::identity());
        t->SetLocalPosition(Platform::Vector3::zero());
        item->Init(this);
        _allObjs.emplace_back(item);
        // An active template's copy was active before it knew its pool; it is handed out now.
    }
    item->gameObject()->SetActive(true);
    return item;
}

void BriskoObjectPool::Disable(BriskoObjectPoolItem* item) {
    if (!item || item->_pooled) return;
    if (!Usable(item) || IsDestroying()) {
        // Going away with its object (or the pool is): forget it.
        std::erase_if(_allObjs, [item](const auto& h) { return h.Get() == item || !h; });
        return;
    }
    // With no live container the item keeps its current parent and is still stacked.
    if (Platform::Transform* container = _transContainer.Get();
        container && !container->gameObject()->IsDestroying())
        item->transform()->SetParent(container);
    item->_pooled = true;
    _inActiveObjs.emplace_back(item);
}

void BriskoObjectPool::RemoveAll() {
    const auto all = _allObjs;  // deactivation changes the pool's lists
    for (const auto& h : all)
        if (BriskoObjectPoolItem* item = h.Get(); item && item->gameObject()->activeSelf())
            item->gameObject()->SetActive(false);
}

}  // namespace Brisko::Utils
