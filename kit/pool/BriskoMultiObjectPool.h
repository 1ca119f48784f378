#pragma once
// Keeps instances of several templates, chosen by an index: positional templates are 0..n-1,
// defined templates carry their own index. The instance returned earliest is reused first.
// Like the single pool, it never hands out a destroyed instance or one instance twice.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kit/pool/BriskoMultiObjectPoolItem.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Template.h"

namespace Brisko::Utils {

struct DefinedPrefabs {
    int Idx = 0;
    Platform::TemplateRef Prefab;
    void VisitFields(Platform::FieldVisitor& v) { v.Field("Idx", Idx).Field("Prefab", Prefab); }
};

class BriskoMultiObjectPool : public Platform::MonoBehaviour {
public:
    using TemplatePtr = std::shared_ptr<const Platform::Template>;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    int PrefabCount() const { return static_cast<int>(_registered ? _positional.size() : _prefabs.size()); }
    // None when there is no template at all or the index is not registered.
    BriskoMultiObjectPoolItem* Get(int index);
    void Disable(BriskoMultiObjectPoolItem* item);
    void RemoveAll();

    // Code-side set-up (replaces the scene-set templates and registers the indexes again).
    void SetPrefabs(std::vector<TemplatePtr> positional, std::vector<std::pair<int, TemplatePtr>> defined);
    void SetContainer(Platform::Transform* container) { _transContainer = container; }
    Platform::Transform* container() const { return _transContainer.Get(); }

    size_t CreatedCount(int index) const;
    size_t InactiveCount(int index) const;

private:
    void Register();
    TemplatePtr TemplateFor(int index);

    std::vector<Platform::TemplateRef> _prefabs;
    std::vector<DefinedPrefabs> _definedPrefabs;
    Platform::Handle<Platform::Transform> _transContainer;
    std::vector<TemplatePtr> _positional;  // loaded _prefabs, by position
    std::map<int, TemplatePtr> _defined;   // loaded _definedPrefabs, by Idx
    std::map<int, std::vector<Platform::Handle<BriskoMultiObjectPoolItem>>> _allObjs;
    std::map<int, std::vector<Platform::Handle<BriskoMultiObjectPoolItem>>> _inActiveObjs;  // front first
    bool _registered = false;
};

}  // namespace Brisko::Utils
