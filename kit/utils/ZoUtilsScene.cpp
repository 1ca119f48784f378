// ZoUtils: children, copies and the search of scene objects.
#include "kit/utils/ZoUtils.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

using Platform::GameObject;
using Platform::Transform;

namespace {
// Returns a list of its own, so callers can detach or destroy the children while they walk it. A
// null parent gives an empty list.
std::vector<GameObject*> ChildObjects(const Transform* parent) {
    std::vector<GameObject*> out;
    if (!parent) return out;
    for (Transform* child : parent->children()) out.push_back(child->gameObject());
    return out;
}

template <class Fn>
void ForSelfAndDescendants(GameObject* go, Fn&& fn) {
    fn(go);
    // Copied: fn may not reorder, but a child list must not be walked while it changes.
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) ForSelfAndDescendants(child->gameObject(), fn);
}
}  // namespace

// The parent is set first because the local values that follow are relative to it. They overwrite
// the pose that worldPositionStays would have kept, so the object ends at the parent's origin with
// unit scale for either value.
void ZoUtils::Place(GameObject* go, Transform* parent, bool worldPositionStays) {
    Transform* t = go->transform();
    t->SetParent(parent, worldPositionStays);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(Platform::Quaternion::identity());
    t->SetLocalPosition({0, 0, 0});
}

void ZoUtils::ClearAllChild(Transform* parent) {
    // No asset store to trim here: pictures and templates are shared and freed with their last user.
    DestroyAllChild(parent);
}

void ZoUtils::DestroyAllChild(Transform* parent) {
    if (!parent) return;
    // Listed before the detach, which empties the parent's own list. Detaching first leaves the
    // parent childless at once, whenever the destruction takes effect.
    const auto children = ChildObjects(parent);
    parent->DetachChildren();
    for (GameObject* go : children) Platform::Object::Destroy(go);
}

void ZoUtils::DeleteAllChilds(Transform* parent) {
    if (!parent) return;
    const auto children = ChildObjects(parent);
    // The test compares before it decrements, so the unsigned index never wraps inside the body:
    // three children give 2, 1, 0, and none skips the loop.
    for (size_t i = children.size(); i-- > 0;) Platform::Object::Destroy(children[i]);
    parent->DetachChildren();
}

// Reaches direct children only; the parent's own active flag is left alone.
void ZoUtils::SetActiveAllChild(GameObject* parent, bool active) {
    if (!parent) return;
    for (GameObject* go : ChildObjects(parent->transform())) go->SetActive(active);
}

GameObject* ZoUtils::AddChild(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    Place(go, parent ? parent->transform() : nullptr, true);
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    return go;
}

Transform* ZoUtils::FindChildWithName(const std::string& name, const Transform* parent) {
    if (!parent) return nullptr;
    for (Transform* child : parent->children())
        if (child->gameObject()->name() == name) return child;
    // Direct children are all tested before any is searched deeper, and then each branch is
    // searched in full. With children A and C, a match at A/B/X is returned before one at C/X. The
    // parent's own name is not tested.
    for (Transform* child : parent->children())
        if (Transform* found = FindChildWithName(name, child)) return found;
    return nullptr;
}

std::string ZoUtils::GetFullPath(const Transform* transform) {
    if (!transform) return {};
    std::string path;
    // Walks up to the root and puts each name in front, so Panel under Canvas gives /Canvas/Panel.
    for (const Transform* t = transform; t; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

void ZoUtils::SetLayerRecursively(GameObject* go, int layer) {
    if (!go) return;
    ForSelfAndDescendants(go, [layer](GameObject* g) { g->SetLayer(layer); });
}

void ZoUtils::SetSpriteLayerRecursively(GameObject* go, int layer) {
    if (!go) return;
    // An object with none of these components keeps its layer, but its children are still visited.
    ForSelfAndDescendants(go, [layer](GameObject* g) {
        if (g->GetComponent<Platform::SpriteRenderer>() || g->GetComponent<Platform::MeshRenderer>() ||
            g->GetComponent<Platform::UI::Graphic>())
            g->SetLayer(layer);
    });
}

GameObject* ZoUtils::InstantiateSceneObject(const GameObject* prefab, Transform* parent,
                                            bool worldPositionStay) {
    if (!prefab) return nullptr;
    GameObject* go =
        Platform::Object::Instantiate(prefab, Platform::Vector3{}, Platform::Quaternion::identity());
    if (!go) return nullptr;
    Place(go, parent, worldPositionStay);
    return go;
}
