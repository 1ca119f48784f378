#pragma once
// A plain pool of copies of one template component: waiting copies sit inactive on a stack under
// the container, and Get hands out the top one (or a new copy). A copy that was destroyed meanwhile
// is dropped, never handed out; a copy returned twice is kept once, so it is never handed out to
// two users at the same time.
#include <algorithm>
#include <memory>
#include <vector>

#include "kit/core/Log.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"

namespace Dask::Utils {

template <class T>
class ZoObjectPool {
public:
    ZoObjectPool(T* prefab, Platform::Transform* container, const std::vector<T*>& preloads = {})
        : _prefab(prefab), _container(container) {
        Preload(preloads);
    }
    // From a template file whose root carries a T.
    ZoObjectPool(std::shared_ptr<const Platform::Template> prefab, Platform::Transform* container,
                 const std::vector<T*>& preloads = {})
        : _prefabTemplate(std::move(prefab)), _container(container) {
        Preload(preloads);
    }

    // A waiting copy, or a new one; none when the template is none (or gone).
    T* Get() {
        while (!_inActiveObjs.empty()) {
            T* obj = Live(_inActiveObjs.back());
            _inActiveObjs.pop_back();
            if (!obj) continue;
            obj->gameObject()->SetActive(true);
            return obj;
        }
        T* obj = nullptr;
        if (_prefabTemplate) {
            obj = ZoUtils::InstantiateObject<T>(_prefabTemplate, _container.Get());
        } else if (T* prefab = Live(_prefab)) {
            obj = ZoUtils::InstantiateObject(prefab, _container.Get());
        }
        if (!obj) return nullptr;
        Forget();
        _allObjs.emplace_back(obj);
        obj->gameObject()->SetActive(true);
        return obj;
    }

    // Back under the container (world position kept), inactive, on the stack.
    void Remove(T* obj) {
        if (!obj || obj->IsDestroying() || obj->gameObject()->IsDestroying()) return;
        if (IsWaiting(obj)) {
            Game::Log::Warning("ZoObjectPool: " + obj->gameObject()->name() + " was returned twice");
            return;
        }
        obj->transform()->SetParent(_container.Get(), true);
        obj->gameObject()->SetActive(false);
        _inActiveObjs.emplace_back(obj);
    }

    // Every copy in use goes back on the stack; waiting ones stay as they are.
    void RemoveAll() {
        Forget();
        for (auto& handle : _allObjs) {
            T* obj = Live(handle);
            if (!obj || !obj->gameObject()->activeSelf() || IsWaiting(obj)) continue;
            obj->gameObject()->SetActive(false);
            _inActiveObjs.emplace_back(obj);
        }
    }

    size_t AllCount() const { return _allObjs.size(); }
    size_t InactiveCount() const { return _inActiveObjs.size(); }

private:
    static T* Live(const Platform::Handle<T>& h) {
        T* obj = h.Get();
        return obj && !obj->IsDestroying() && !obj->gameObject()->IsDestroying() ? obj : nullptr;
    }
    bool IsWaiting(const T* obj) const {
        return std::any_of(_inActiveObjs.begin(), _inActiveObjs.end(),
                           [obj](const auto& h) { return h.Get() == obj; });
    }
    void Preload(const std::vector<T*>& preloads) {
        for (T* obj : preloads) {
            if (!obj || IsWaiting(obj)) continue;
            _allObjs.emplace_back(obj);
            obj->gameObject()->SetActive(false);
            _inActiveObjs.emplace_back(obj);
        }
    }
    // Destroyed copies leave both lists.
    void Forget() {
        std::erase_if(_allObjs, [](const auto& h) { return !Live(h); });
        std::erase_if(_inActiveObjs, [](const auto& h) { return !Live(h); });
    }

    Platform::Handle<T> _prefab;
    std::shared_ptr<const Platform::Template> _prefabTemplate;
    Platform::Handle<Platform::Transform> _container;
    std::vector<Platform::Handle<T>> _allObjs;
    std::vector<Platform::Handle<T>> _inActiveObjs;  // a stack: back is the top
};

}  // namespace Dask::Utils
