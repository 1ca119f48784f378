#pragma once
// Base of a manager placed in a scene by hand: the instance registers itself when the engine wakes
// it; nobody creates one on demand. T is the derived class itself.
#include <string>
#include <vector>

#include "kit/core/Log.h"
#include "kit/utils/TypeName.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"

namespace Dask::Utils {

template <class T>
class ManualSingletonMono;

// Every manager type of the process, so that one call forgets all their instances and quit flags
// without a list of types to keep up to date.
class ManualSingletons {
public:
    static void ResetAllForTests() {
        for (auto reset : Resets()) reset();
    }

private:
    template <class T>
    friend class ManualSingletonMono;
    static std::vector<void (*)()>& Resets() {
        static std::vector<void (*)()> resets;
        return resets;
    }
    static bool Add(void (*reset)()) {
        Resets().push_back(reset);
        return true;
    }
};

template <class T>
class ManualSingletonMono : public Platform::MonoBehaviour {
public:
    // The registered instance, or none (with a warning) when there is none. None without a
    // warning once the application is quitting.
    static T* Instance() {
        if (_applicationIsQuitting) return nullptr;
        T* instance = _instance.Get();
        if (!instance) Game::Log::Warning("Cannot find Object with type " + Game::Utilities::TypeName<T>());
        return instance;
    }

    static bool IsInstanceValid() { return _instance.IsAlive(); }
    // The registered instance or none, without a warning, also while the application is quitting:
    // for work that finishes during the quit.
    static T* Registered() { return _instance.Get(); }

    // Tests run many games in one process; the quit flag is otherwise never cleared.
    static void ResetForTests() {
        _instance = {};
        _applicationIsQuitting = false;
    }

    void Awake() override {
        (void)_registered;
        if (_instance.IsAlive()) {
            Game::Log::Warning("Already has intsance of " + Game::Utilities::TypeName<T>());
            Platform::Object::Destroy(this);
            return;
        }
        _instance = Platform::Handle<T>(static_cast<T*>(this));
        if (!_instance.IsAlive()) Game::Log::Error("Awake xong van NULL " + Game::Utilities::TypeName<T>());
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = {};
    }

    void OnApplicationQuit() override { _applicationIsQuitting = true; }

protected:
    ManualSingletonMono() = default;

private:
    static inline Platform::Handle<T> _instance{};
    static inline bool _applicationIsQuitting = false;
    // Named here so that every type that can wake up is listed before main runs.
    static inline const bool _registered = ManualSingletons::Add(&ManualSingletonMono::ResetForTests);
};

}  // namespace Dask::Utils
