#pragma once
// A weak reference to an engine object: empty once the object is destroyed. Keep these, never raw
// pointers, across frames for anything you don't own.
#include <memory>

#include "platform/engine/Object.h"

namespace Platform {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* obj) : _ptr(obj) {
        if (obj) _life = static_cast<const Object*>(obj)->life();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && _life->object ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _ptr = nullptr;
};

template <class T>
using WeakRef = Handle<T>;

}  // namespace Platform
