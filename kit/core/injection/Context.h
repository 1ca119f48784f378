#pragma once
// The objects of one scope, one per type. Install maps an object's exact runtime type to it;
// InstallByType maps a type of the caller's choosing. A context refers to objects and owns none of
// them, except those installed as shared_ptr (for things nobody else owns: the root's Injector, state
// managers, the empty Storage); a child context shares those with its parent.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kit/core/IDisposable.h"
#include "kit/core/injection/Inject.h"

namespace Injection {

// A type with no object in the context.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(std::type_index type);
    std::type_index Type() const { return _type; }

private:
    std::type_index _type;
};

class Context : public Game::Core::IDisposable {
public:
    Context();
    // A copy of the parent's entries as they are now; later installs on either side stay on that side.
    // The child maps Context to itself.
    explicit Context(const Context* parent);
    ~Context() override;

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Each object under its runtime type, in order, replacing an earlier object of that type. Takes raw
    // pointers (referred to) and shared_ptrs (kept). A null object throws std::invalid_argument; the
    // objects before it stay installed.
    template <class... Ts>
    void Install(Ts&&... objects) {
        (InstallOne(std::forward<Ts>(objects)), ...);
    }

    // Maps exactly T to the object, e.g. a controller under its declared controller type.
    template <class T>
    void InstallByType(T* object) {
        Put(MakeEntry<T>(object, false, nullptr));
    }
    template <class T>
    void InstallByType(std::shared_ptr<T> object) {
        Put(MakeEntry<T>(object.get(), false, object));
    }

    // Removes the entry of each object's runtime type, whatever object that entry holds.
    template <class... Ts>
    void Uninstall(Ts*... objects) {
        (Remove(RuntimeType(objects)), ...);
    }

    // The object mapped to exactly T; KeyNotFoundException when there is none.
    template <class T>
    T& Get() {
        return *static_cast<T*>(Get(std::type_index(typeid(T))));
    }
    // None when T is not mapped.
    template <class T>
    T* TryGet() {
        auto it = _index.find(std::type_index(typeid(T)));
        return it == _index.end() ? nullptr : static_cast<T*>(_entries[it->second].object);
    }
    template <class T>
    bool Contains() const {
        return _index.count(std::type_index(typeid(T))) != 0;
    }
    void* Get(std::type_index type);

    // Injects every object in the map, in install order (the context and the injector included), with
    // the context's Injector. An object mapped under two types is injected twice.
    void ApplyInstall();

    // Disposes every disposable object of the map (once per entry) except the context itself, then
    // empties the map.
    void Dispose() override;

    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::type_index type = typeid(void);
        void* object = nullptr;
        const void* identity = nullptr;  // the most-derived object
        Game::Core::IDisposable* disposable = nullptr;
        Injectable* injectable = nullptr;
        std::shared_ptr<void> owner;
    };

    template <class T>
    static std::type_index RuntimeType(T* object) {
        if (object == nullptr) throw std::invalid_argument("Cannot install or uninstall a null object");
        if constexpr (std::is_polymorphic_v<T>)
            return std::type_index(typeid(*object));
        else
            return std::type_index(typeid(T));
    }

    template <class T>
    static Entry MakeEntry(T* object, bool byRuntimeType, std::shared_ptr<void> owner) {
        static_assert(!std::is_const_v<T>, "install mutable objects");
        if (object == nullptr) throw std::invalid_argument("Cannot install a null object");
        Entry e;
        e.owner = std::move(owner);
        if constexpr (std::is_polymorphic_v<T>) {
            e.type = byRuntimeType ? std::type_index(typeid(*object)) : std::type_index(typeid(T));
            e.identity = dynamic_cast<const void*>(object);
            e.object = byRuntimeType ? dynamic_cast<void*>(object) : static_cast<void*>(object);
            e.disposable = dynamic_cast<Game::Core::IDisposable*>(object);
            e.injectable = dynamic_cast<Injectable*>(object);
        } else {
            e.type = std::type_index(typeid(T));
            e.identity = object;
            e.object = object;
        }
        return e;
    }

    template <class T>
    void InstallOne(T* object) {
        Put(MakeEntry<T>(object, true, nullptr));
    }
    template <class T>
    void InstallOne(const std::shared_ptr<T>& object) {
        Put(MakeEntry<T>(object.get(), true, object));
    }
    template <class T>
    void InstallOne(std::shared_ptr<T>& object) {
        InstallOne(static_cast<const std::shared_ptr<T>&>(object));
    }
    template <class T>
    void InstallOne(std::shared_ptr<T>&& object) {
        InstallOne(static_cast<const std::shared_ptr<T>&>(object));
    }

    void Put(Entry entry);
    void Remove(std::type_index type);
    void Clear();

    std::vector<Entry> _entries;  // install order
    std::unordered_map<std::type_index, std::size_t> _index;
};

namespace Detail {
template <class T>
void AssignField(T*& field, Context& context) {
    field = &context.Get<std::remove_cv_t<T>>();
}
}  // namespace Detail

}  // namespace Injection
