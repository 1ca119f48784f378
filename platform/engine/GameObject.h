#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Game objects are owned by the engine; create them with Create or Instantiate, remove them with
// Destroy, and keep Handle<GameObject> rather than raw pointers across frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Platform {

class GameObject final : public Object {
public:
    // A new active object in the active scene (or under parent). TransformType may be a class
    // derived from Transform (a UI rectangle, say).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    template <class TransformType>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateInternal(std::move(name), parent, std::make_unique<TransformType>());
    }
    ~GameObject() override;

    std::string name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    Transform* transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    // Kept up to date when this object, an ancestor or its parent changes, so reading it is free.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    Scene scene() const { return Scene(_scene); }

    // Adding a Transform type replaces the object's transform (its place in the hierarchy kept).
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentRegistry::EnsureKnown<T>();
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponentInternal(std::move(c));
        return raw;
    }
    // By registered type name; none (and an error logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first, in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parent, and so on up.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // The first active object with this name in the loaded scenes, or a '/' path from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Object;
    friend class HierarchyBuilder;
    friend class HierarchyBuilderImpl;
    GameObject() = default;
    static GameObject* CreateInternal(std::string name, Transform* parent,
                                      std::unique_ptr<Transform> transform);
    void AddComponentInternal(std::unique_ptr<Component> c);
    GameObject* ParentObject() const;
    // Takes the active-in-hierarchy flag from the parent and this object's own flag, and passes
    // a change on down the subtree (and to the engine's list of running behaviours).
    void UpdateActiveInHierarchy();
    // For loaders: sets the own flag without lifecycle hooks (they run when the build is done).
    void SetActiveSelfQuietly(bool active);
    // Visits this object and its descendants (depth first) while fn returns true.
    template <class Fn>
    bool Walk(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(this)) return false;
        for (Transform* child : _transform->children())
            if (!child->gameObject()->Walk(includeInactive, fn)) return false;
        return true;
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _scene = 0;
    int _storeIndex = -1;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* src = original->gameObject();
    // The copy's components keep the original's order, so the same position names the copy.
    int index = 0;
    for (auto& c : src->components()) {
        if (c.get() == original) break;
        ++index;
    }
    GameObject* copy = Instantiate(src, parent);
    if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}

// Searches the loaded scenes (roots in order, then depth first).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

std::vector<GameObject*> AllRootObjects();  // every loaded scene's roots, don't-destroy-on-load last

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRootObjects())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace Platform
