/*
 * Creates game objects, attaches components and keeps the active flags in step with the hierarchy.
 * World takes ownership of the objects, each object owns its components, and the parent and child
 * links live on the transforms. The transform is kept at index 0 of the components, which
 * replacing it depends on. Changes made here bump ChangeCounter, and World is told when activity
 * or behaviours may have changed. The lookups at the end start from the root objects.
 */
#include "platform/engine/GameObject.h"

#include <fmt/format.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ChangeCounter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Platform {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent,
                                       std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->_name = std::move(name);
    // World owns the object from here on, so the rest works through the raw pointer.
    GameObject* go = World::Adopt(std::move(owned));
    transform->_gameObject = go;
    // Taken before the move below, which leaves transform empty.
    go->_transform = transform.get();
    go->_components.push_back(std::move(transform));
    if (parent) {
        Transform* t = go->_transform;
        t->_parent = parent;
        parent->_children.push_back(t);
        // A child joins its parent's scene and starts inactive in the hierarchy if the parent is;
        // a root goes to the active scene.
        go->_scene = parent->gameObject()->_scene;
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        World::AddRoot(go, World::ActiveSceneHandle());
    }
    ChangeCounter::Bump();
    return go;
}

// Popping from the back destroys components in reverse order of addition, with the transform at
// index 0 last.
GameObject::~GameObject() {
    // Components go before the object so that their destructors still see a valid owner.
    ChangeCounter::Bump();
    while (!_components.empty()) _components.pop_back();
}

void GameObject::UpdateActiveInHierarchy() {
    const GameObject* parent = ParentObject();
    const bool active = _activeSelf && (!parent || parent->_activeInHierarchy);
    // Unchanged here means unchanged below: every child's flag already follows this one.
    if (active == _activeInHierarchy) return;
    // Set before the recursion, because each child works out its own flag from this one.
    _activeInHierarchy = active;
    World::OnActiveInHierarchyChanged(this);
    for (Transform* child : _transform->children()) child->gameObject()->UpdateActiveInHierarchy();
}

// Unlike SetActive, this neither bumps ChangeCounter nor calls World::Refresh, though World still
// hears of each flag that changes.
void GameObject::SetActiveSelfQuietly(bool active) {
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

GameObject* GameObject::ParentObject() const {
    Transform* p = _transform ? _transform->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The whole subtree is brought up to date before World::Refresh looks at it. Under an inactive
    // parent, SetActive(true) changes only the object's own flag.
    UpdateActiveInHierarchy();
    ChangeCounter::Bump();
    World::Refresh(this);
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    ChangeCounter::Bump();
    // An object has one transform, so adding another replaces it: the new one takes over the local
    // values, the parent and the children.
    if (c->_isTransform) {
        auto* newTransform = static_cast<Transform*>(c.get());
        Transform* old = _transform;
        newTransform->_localPosition = old->_localPosition;
        newTransform->_localRotation = old->_localRotation;
        newTransform->_localScale = old->_localScale;
        newTransform->_parent = old->_parent;
        newTransform->_children = std::move(old->_children);
        for (Transform* child : newTransform->_children) child->_parent = newTransform;
        // Swapped in place, so the object keeps its position among its siblings.
        if (old->_parent)
            for (Transform*& sibling : old->_parent->_children)
                if (sibling == old) sibling = newTransform;
        _transform = newTransform;
        // This destroys the old transform, so the children, the parent and _transform must all
        // point to the new one by now. Pointers to the old one held elsewhere are no longer valid.
        _components[0] = std::move(c);  // the old transform goes
        return;
    }
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (raw->_isBehaviour) World::RefreshBehaviour(static_cast<Behaviour*>(raw));
}

// The returned pointer is owned by this object. An unknown name is logged and gives null.
Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Debug::LogError(fmt::format("AddComponent on '{}': unknown component type '{}'", _name, typeName));
        return nullptr;
    }
    Component* raw = c.get();
    AddComponentInternal(std::move(c));
    return raw;
}

namespace {
// For "A/B/C" the root must be named "A", and "B/C" is left to Transform::Find. Without a slash
// the root itself is the answer.
GameObject* FindPath(GameObject* root, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (root->name() != first) return nullptr;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        if (name.front() == '/') name.remove_prefix(1);
        // Roots may share a name, so a failed or inactive match under one root does not end the
        // search.
        for (GameObject* root : AllRootObjects())
            if (GameObject* go = FindPath(root, name); go && go->activeInHierarchy()) return go;
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* root : AllRootObjects()) {
        root->Walk(false, [&](const GameObject* go) {
            if (go->_name == name) found = const_cast<GameObject*>(go);
            // Turns false at the first match; the test after the walk then ends the loop over the
            // roots.
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

// Gathers every match before taking the first, so it costs as much as the full search.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRootObjects())
        root->Walk(false, [&](const GameObject* go) {
            if (go->_tag == tag) out.push_back(const_cast<GameObject*>(go));
            return true;
        });
    return out;
}

}  // namespace Platform
