/*
 * Serves pooled instances by index. Register opens a created list and a waiting list for each
 * known index; Get takes from the waiting list or instantiates that index's template. An instance
 * comes back by being deactivated: OnDisable calls Disable, which puts it at the end of the
 * waiting list. Registration runs at Awake or at the first Get if it has not been done yet, and
 * again on each SetPrefabs.
 */
#include "kit/pool/BriskoMultiObjectPool.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(BriskoMultiObjectPool);
REGISTER_COMPONENT(BriskoMultiObjectPoolItem);

namespace {
bool Usable(const BriskoMultiObjectPoolItem* item) {
    return item && !item->IsDestroying() && !item->gameObject()->IsDestroying();
}
}  // namespace

void BriskoMultiObjectPoolItem::Init(int idx, BriskoMultiObjectPool* pool) {
    _idx = idx;
    _poolManager = pool;
}

void BriskoMultiObjectPoolItem::OnDisable() {
    // Until Init has run the handle is empty, so an earlier deactivation returns the object
    // nowhere.
    if (BriskoMultiObjectPool* pool = _poolManager.Get()) pool->Disable(this);
}

void BriskoMultiObjectPool::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_prefabs", _prefabs)
        .Field("_definedPrefabs", _definedPrefabs)
        .Field("_transContainer", _transContainer);
}

void BriskoMultiObjectPool::Awake() {
    // SetPrefabs or Get may have registered already; doing it again would empty the lists that
    // track instances in use.
    if (!_registered) Register();
}

void BriskoMultiObjectPool::Register() {
    _registered = true;
    _allObjs.clear();
    _inActiveObjs.clear();
    // Templates given through SetPrefabs are already in place and are not loaded from the scene
    // fields.
    if (_positional.empty() && _defined.empty()) {
        // An empty reference keeps its place as null, so later positions do not shift. With three
        // references and the second empty, the third is still index 2 and Get(1) returns null.
        for (auto& ref : _prefabs) _positional.push_back(ref.empty() ? nullptr : ref.Get());
        for (auto& d : _definedPrefabs) {
            if (_defined.count(d.Idx)) continue;  // reported below
            _defined[d.Idx] = d.Prefab.empty() ? nullptr : d.Prefab.Get();
        }
    }
    // The presence of these two lists is what marks an index as registered for Get and Disable.
    auto add = [this](int index) {
        if (_allObjs.count(index)) {
            Platform::Debug::LogError(fmt::format(
                "BriskoMultiObjectPool '{}': index {} is given twice; the first template serves it", name(),
                index));
            return;
        }
        _allObjs[index];
        _inActiveObjs[index];
    };
    // Positions go first, so with two positional templates a defined index 1 is the one reported
    // as a repeat.
    for (int i = 0; i < static_cast<int>(_positional.size()); ++i) add(i);
    // The scene list is walked here because _defined has already dropped its repeats, and add must
    // see them to report them.
    if (!_definedPrefabs.empty()) {
        for (auto& d : _definedPrefabs) add(d.Idx);
    } else {
        for (auto& [idx, t] : _defined) add(idx);
    }
}

void BriskoMultiObjectPool::SetPrefabs(std::vector<TemplatePtr> positional,
                                       std::vector<std::pair<int, TemplatePtr>> defined) {
    _prefabs.clear();
    _definedPrefabs.clear();
    _positional = std::move(positional);
    _defined.clear();
    for (auto& [idx, t] : defined)
        if (!_defined.count(idx)) _defined[idx] = t;  // Register reports a clash with a position
    Register();
}

// Positions win over a defined template of the same index, as in Register. With two positional
// templates, 0 and 1 come from the vector, while 2 or -1 is looked up in the map.
BriskoMultiObjectPool::TemplatePtr BriskoMultiObjectPool::TemplateFor(int index) {
    if (index >= 0 && index < static_cast<int>(_positional.size()))
        return _positional[static_cast<size_t>(index)];
    auto it = _defined.find(index);
    return it == _defined.end() ? nullptr : it->second;
}

BriskoMultiObjectPoolItem* BriskoMultiObjectPool::Get(int index) {
    if (!_registered) Register();
    if (_positional.empty() && _defined.empty()) return nullptr;
    auto inactive = _inActiveObjs.find(index);
    if (inactive == _inActiveObjs.end()) return nullptr;
    BriskoMultiObjectPoolItem* item = nullptr;
    auto& list = inactive->second;
    // Works from the front, dropping entries that are gone, being destroyed or already active,
    // until one can be used or the list is empty.
    while (!item && !list.empty()) {
        BriskoMultiObjectPoolItem* first = list.front().Get();
        list.erase(list.begin());
        if (!first) continue;
        // Cleared before the checks, so an instance skipped for being active is accepted by
        // Disable when it is next deactivated.
        first->_pooled = false;
        if (!Usable(first) || first->gameObject()->activeSelf()) continue;
        item = first;
    }
    if (!item) {
        TemplatePtr prefab = TemplateFor(index);
        if (!prefab) return nullptr;
        // The template's own local position, rotation and scale are kept.
        Platform::GameObject* go = Platform::Object::Instantiate(*prefab, _transContainer.Get());
        if (!go) return nullptr;
        item = go->GetComponent<BriskoMultiObjectPoolItem>();
        if (!item) {
            Platform::Debug::LogError("BriskoMultiObjectPool: the template '" + prefab->name() +
                                      "' has no BriskoMultiObjectPoolItem");
            Platform::Object::DestroyImmediate(go);
            return nullptr;
        }
        // Without its pool and index the new instance could not come back when it is deactivated.
        item->Init(index, this);
        _allObjs[index].emplace_back(item);
    }
    item->gameObject()->SetActive(true);
    return item;
}

void BriskoMultiObjectPool::Disable(BriskoMultiObjectPoolItem* item) {
    // An instance that is already waiting stays in the list once.
    if (!item || item->_pooled) return;
    auto inactive = _inActiveObjs.find(item->Idx());
    if (inactive == _inActiveObjs.end()) return;
    if (!Usable(item) || IsDestroying()) {
        // Drops this item's handle and, in the same pass, those of the index whose instances are
        // gone.
        std::erase_if(_allObjs[item->Idx()], [item](const auto& h) { return h.Get() == item || !h; });
        return;
    }
    // With no live container the item keeps its parent and is still queued.
    if (Platform::Transform* container = _transContainer.Get();
        container && !container->gameObject()->IsDestroying())
        item->transform()->SetParent(container);
    item->_pooled = true;
    inactive->second.emplace_back(item);
}

void BriskoMultiObjectPool::RemoveAll() {
    // Collected first because each deactivation can run Disable, which may erase from the lists in
    // _allObjs.
    std::vector<Platform::Handle<BriskoMultiObjectPoolItem>> all;
    for (auto& [idx, list] : _allObjs) all.insert(all.end(), list.begin(), list.end());
    for (const auto& h : all)
        if (BriskoMultiObjectPoolItem* item = h.Get(); item && item->gameObject()->activeSelf())
            item->gameObject()->SetActive(false);
}

size_t BriskoMultiObjectPool::CreatedCount(int index) const {
    auto it = _allObjs.find(index);
    return it == _allObjs.end() ? 0 : it->second.size();
}

size_t BriskoMultiObjectPool::InactiveCount(int index) const {
    auto it = _inActiveObjs.find(index);
    return it == _inActiveObjs.end() ? 0 : it->second.size();
}

}  // namespace Brisko::Utils
