/*
 * Keeps two lists of object handles, those in use and those waiting, and moves objects between
 * them. GetWith takes the oldest waiting object, or makes one from a template when none waits, and
 * places it under the content parent; the release methods deactivate it and queue it again.
 * Templates are resolved from their references once, on first need. Handles can outlive their
 * objects, so dead ones are pruned or skipped before use.
 */
#include "game/core/ui/pool/ComponentPoolFactory.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Game::UI::Pool {

REGISTER_COMPONENT(ComponentPoolFactory);

namespace {
bool Alive(const Platform::Handle<Platform::GameObject>& h) {
    return h && !h->IsDestroying();
}
// Awake wants no particular component, so it picks the transform.
Platform::Component* AnyObject(Platform::GameObject* go) {
    return go->transform();
}
}  // namespace

void ComponentPoolFactory::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_prefabs", _prefabs)
        .Field("_prefab", _prefab)
        .Field("_count", _count)
        .Field("_content", _content)
        .Field("_poolStorage", _poolStorage);
    // Newly read references make the resolved templates stale; the next TemplateFor resolves them
    // again, which also discards templates set from code.
    if (v.IsReading()) _resolved = false;
}

void ComponentPoolFactory::Awake() {
    if (CountInstances() != 0) return;
    // All are taken before any is released: a release inside the loop would let the next call
    // reuse the same object. The count grows with each success, so a _count of 3 uses indexes 0, 1
    // and 2 and rotates through the templates.
    for (int i = 0; i < _count; ++i) GetWith(CountInstances(), &AnyObject);
    ReleaseAllInstances();
}

void ComponentPoolFactory::SetPrefabs(std::vector<std::shared_ptr<const Platform::Template>> prefabs) {
    TemplateFor(0);  // resolve the content ones first so these are not overwritten later
    _prefabTemplates = std::move(prefabs);
}

void ComponentPoolFactory::SetPrefab(std::shared_ptr<const Platform::Template> prefab) {
    TemplateFor(0);
    _prefabTemplate = std::move(prefab);
}

std::shared_ptr<const Platform::Template> ComponentPoolFactory::TemplateFor(int index) {
    if (!_resolved) {
        _resolved = true;
        _prefabTemplates.clear();
        for (auto& ref : _prefabs) _prefabTemplates.push_back(ref.empty() ? nullptr : ref.Get());
        _prefabTemplate = _prefab.empty() ? nullptr : _prefab.Get();
    }
    // The list wins; the single template serves only when the list is empty, whatever the index.
    if (_prefabTemplates.empty()) return _prefabTemplate;
    const int n = static_cast<int>(_prefabTemplates.size());
    // The remainder keeps the sign of index: with 3 templates, 4 gives 1, while -1 gives -1 and is
    // then raised to 2.
    int i = index % n;
    if (i < 0) i += n;  // a negative index still picks a template
    return _prefabTemplates[static_cast<size_t>(i)];
}

void ComponentPoolFactory::Prune() {
    std::erase_if(_instances, [](const auto& h) { return !Alive(h); });
    std::erase_if(_pool, [](const auto& h) { return !Alive(h); });
}

bool ComponentPoolFactory::InUse(const Platform::GameObject* go) const {
    return go &&
           std::any_of(_instances.begin(), _instances.end(), [go](const auto& h) { return h.Get() == go; });
}

int ComponentPoolFactory::CountInstances() const {
    return static_cast<int>(std::count_if(_instances.begin(), _instances.end(), Alive));
}

int ComponentPoolFactory::PooledCount() const {
    return static_cast<int>(std::count_if(_pool.begin(), _pool.end(), Alive));
}

Platform::Component* ComponentPoolFactory::GetWith(int index, ComponentPick pick) {
    Prune();
    // The index picks a template only when nothing waits; a waiting object is reused whichever
    // template it came from.
    const bool created = _pool.empty();
    if (created) {
        auto tpl = TemplateFor(index);
        if (!tpl) {
            Game::Log::Error("ComponentPoolFactory '" + name() + "': no template to create an instance from");
            return nullptr;
        }
        Platform::GameObject* made = Platform::Object::Instantiate(*tpl);
        if (!made) return nullptr;
        // A new object passes through the queue too, so both cases continue from the front.
        _pool.emplace_back(made);
    }
    Platform::GameObject* go = _pool.front().Get();
    _pool.pop_front();
    Platform::Component* component = pick(go);
    if (!component) {
        // Neither in use nor waiting: it would only linger in the scene, so it goes.
        Game::Log::Error("ComponentPoolFactory '" + name() + "': '" + go->name() +
                         "' lacks the requested component and is dropped");
        Platform::Object::Destroy(go);
        return nullptr;
    }
    Platform::Transform* content = _content.Get();
    Platform::Transform* storage = _poolStorage.Get();
    // Without a separate storage, a waiting object was never moved away from the content parent,
    // so only a new one needs placing there.
    if (created || (storage && storage != content)) go->transform()->SetParent(content, false);
    _instances.emplace_back(go);
    if (!go->activeSelf()) go->SetActive(true);
    // The sibling position counts within the parent, so it is set after the parent.
    if (go->transform()->GetSiblingIndex() != index) go->transform()->SetSiblingIndex(index);
    return component;
}

void ComponentPoolFactory::ReturnToPool(Platform::GameObject* go) {
    go->SetActive(false);
    if (Platform::Transform* storage = _poolStorage.Get(); storage && !storage->gameObject()->IsDestroying())
        go->transform()->SetParent(storage, false);
    _pool.emplace_back(go);
}

void ComponentPoolFactory::Release(Platform::Component* component) {
    if (!component) return;
    Platform::GameObject* go = component->gameObject();
    // Objects this pool did not hand out are ignored here as well.
    if (!go || go->IsDestroying() || !InUse(go)) return;
    std::erase_if(_instances, [go](const auto& h) { return h.Get() == go; });
    ReturnToPool(go);
}

void ComponentPoolFactory::ReleaseAllInstances() {
    // Moved into a local first, so _instances is already empty while the objects are being
    // deactivated.
    auto inUse = std::move(_instances);
    _instances.clear();
    for (auto& h : inUse)
        if (Alive(h)) ReturnToPool(h.Get());
}

void ComponentPoolFactory::Dispose() {
    // Puts the in-use objects into _pool, so the loop below destroys both kinds.
    ReleaseAllInstances();
    for (auto& h : _pool)
        if (Alive(h)) Platform::Object::Destroy(h.Get());
    _pool.clear();
}

// Pairs with HideUnusedInstances for a refill without flicker: with 5 objects shown and 3 needed,
// this queues all 5 still active, three Get calls take back 3, and HideUnusedInstances deactivates
// the other 2.
void ComponentPoolFactory::PutInstancesToPool() {
    Prune();
    for (auto& h : _instances) _pool.push_back(h);
    _instances.clear();
}

void ComponentPoolFactory::HideUnusedInstances() {
    for (auto& h : _pool)
        if (Alive(h)) h->SetActive(false);
}

}  // namespace Game::UI::Pool
