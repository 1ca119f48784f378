/*
 * Gives each object an id, an entry in a global registry and a shared life token, and withdraws
 * the last two on destruction. Destroy requests are passed to World. The registry has no lock of
 * its own.
 */
#include "platform/engine/Object.h"

#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Platform {

namespace {
int g_nextInstanceId = 0;
// Built on first use, so it exists even for objects constructed during static initialization.
std::unordered_map<int, Object*>& Registry() {
    static std::unordered_map<int, Object*> r;
    return r;
}
}  // namespace

Object::Object() : _instanceId(++g_nextInstanceId), _life(std::make_shared<ObjectLife>()) {
    _life->object = this;
    Registry()[_instanceId] = this;
}

Object::~Object() {
    // Handles may hold the token longer than the object lives; clearing the pointer is how they
    // learn it is gone.
    _life->object = nullptr;
    Registry().erase(_instanceId);
}

Object* FindObjectByInstanceId(int instanceId) {
    auto it = Registry().find(instanceId);
    return it == Registry().end() ? nullptr : it->second;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    World::RequestDestroy(obj, delaySeconds);
}
void Object::DestroyImmediate(Object* obj) {
    World::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    // Accepts a game object or one of its components; null or any other object is ignored.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    GameObject* rootObject = root->gameObject();
    int target = World::DontDestroyOnLoadHandle();
    if (rootObject->scene().handle() == target) return;
    World::RemoveRoot(rootObject);
    World::AddRoot(rootObject, target);
    // Every descendant stores its own scene handle, so the whole hierarchy is walked and updated.
    std::vector<GameObject*> stack{rootObject};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = target;
        for (Transform* t : o->transform()->children()) stack.push_back(t->gameObject());
    }
}

}  // namespace Platform
