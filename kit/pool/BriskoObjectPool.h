#pragma once
// Keeps instances of one template for reuse. Get hands out an active instance; an instance
// returns by itself when it is deactivated. The instance returned last is reused first.
// A destroyed instance is dropped, never handed out again; an instance returned twice (made
// active by someone else and deactivated again) is kept once.
#include <memory>
#include <vector>

#include "kit/pool/BriskoObjectPoolItem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Template.h"

namespace Brisko::Utils {

class BriskoObjectPool : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // None when no template is set (or the template carries no BriskoObjectPoolItem).
    BriskoObjectPoolItem* Get();
    // Takes an instance back (its deactivation hook calls this).
    void Disable(BriskoObjectPoolItem* item);
    // Deactivates every handed-out instance (they return through their hook).
    void RemoveAll();

    void SetPrefab(std::shared_ptr<const Platform::Template> prefab) { _prefab = std::move(prefab); }
    void SetContainer(Platform::Transform* container) { _transContainer = container; }
    Platform::Transform* container() const { return _transContainer.Get(); }

    size_t CreatedCount() const { return _allObjs.size(); }
    size_t InactiveCount() const { return _inActiveObjs.size(); }

private:
    std::shared_ptr<const Platform::Template> Prefab();

    Platform::TemplateRef _prefabItem;
    std::shared_ptr<const Platform::Template> _prefab;
    Platform::Handle<Platform::Transform> _transContainer;
    std::vector<Platform::Handle<BriskoObjectPoolItem>> _allObjs;
    std::vector<Platform::Handle<BriskoObjectPoolItem>> _inActiveObjs;  // a stack: back is the top
};

}  // namespace Brisko::Utils
