#pragma once
// Reuses scene objects made from templates (guests, cars, cash notes, popups...). Get hands out an
// instance under the content parent, created only when none waits; Release puts it back, deactivated,
// under the pool storage. An instance destroyed by someone else is forgotten, never handed out, and
// an instance released twice is pooled once.
#include <deque>
#include <memory>
#include <vector>

#include "kit/core/IDisposable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Template.h"

namespace Game::UI::Pool {

class IComponentPoolFactory : public Game::Core::IDisposable {
public:
    // Picks the wanted component of a candidate object; none when it has no such component.
    using ComponentPick = Platform::Component* (*)(Platform::GameObject*);

    virtual Platform::Transform* Content() const = 0;
    virtual int CountInstances() const = 0;
    virtual void Release(Platform::Component* component) = 0;
    virtual void ReleaseAllInstances() = 0;
    virtual void PutInstancesToPool() = 0;
    virtual void HideUnusedInstances() = 0;

    // The index picks the template (modulo their count) when a new object is needed, and is the
    // sibling position the instance takes under the content parent.
    template <class T>
    T* Get(int index) {
        return static_cast<T*>(GetWith(index, &Pick<T>));
    }
    template <class T>
    T* Get() {
        return Get<T>(CountInstances());
    }

protected:
    virtual Platform::Component* GetWith(int index, ComponentPick pick) = 0;

private:
    template <class T>
    static Platform::Component* Pick(Platform::GameObject* go) {
        return go->GetComponent<T>();
    }
};

class ComponentPoolFactory : public Platform::MonoBehaviour, public IComponentPoolFactory {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // Creates the configured number of instances ahead, all left waiting deactivated.
    void Awake() override;

    Platform::Transform* Content() const override { return _content.Get(); }
    int CountInstances() const override;
    void Release(Platform::Component* component) override;
    void ReleaseAllInstances() override;
    // Releases everything in use, then destroys every waiting instance.
    void Dispose() override;
    // Moves the in-use instances into the waiting queue as they are (no deactivation, no re-parenting).
    void PutInstancesToPool() override;
    void HideUnusedInstances() override;

    int PooledCount() const;

    // Set-up from code; templates given here replace those named in content.
    void SetPrefabs(std::vector<std::shared_ptr<const Platform::Template>> prefabs);
    void SetPrefab(std::shared_ptr<const Platform::Template> prefab);
    void SetCount(int count) { _count = count; }
    void SetContent(Platform::Transform* content) { _content = content; }
    void SetPoolStorage(Platform::Transform* storage) { _poolStorage = storage; }

protected:
    Platform::Component* GetWith(int index, ComponentPick pick) override;

private:
    std::shared_ptr<const Platform::Template> TemplateFor(int index);
    bool InUse(const Platform::GameObject* go) const;
    void Prune();
    void ReturnToPool(Platform::GameObject* go);

    std::vector<Platform::TemplateRef> _prefabs;
    Platform::TemplateRef _prefab;
    int _count = 0;
    Platform::Handle<Platform::Transform> _content;
    Platform::Handle<Platform::Transform> _poolStorage;

    std::vector<std::shared_ptr<const Platform::Template>> _prefabTemplates;  // resolved _prefabs
    std::shared_ptr<const Platform::Template> _prefabTemplate;                // resolved _prefab
    bool _resolved = false;

    std::vector<Platform::Handle<Platform::GameObject>> _instances;  // in use, in the order handed out
    std::deque<Platform::Handle<Platform::GameObject>> _pool;        // waiting, oldest first
};

}  // namespace Game::UI::Pool
