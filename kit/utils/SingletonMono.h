#pragma once
// Base of a component manager that is looked up in the loaded scenes on first use, or created on
// a new scene object when none exists. T is the derived class itself.
#include <string>

#include "kit/utils/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Dask::Utils {

template <class T>
class SingletonMono : public Platform::MonoBehaviour {
public:
    static T* Instance() {
        if (!singleton.IsAlive()) {
            T* found = Platform::FindObjectOfType<T>();
            if (!found) {
                auto* go = Platform::GameObject::Create("[@" + ShortName() + "]");
                found = go->template AddComponent<T>();
            }
            singleton = Platform::Handle<T>(found);
        }
        return singleton.Get();
    }

    static bool IsInstanceValid() { return singleton.IsAlive(); }
    static void ResetForTests() { singleton = {}; }

    // Drops the "[@...]" decoration from the object's name.
    void Clear() { gameObject()->SetName(ShortName()); }

protected:
    SingletonMono() = default;

private:
    static std::string ShortName() {
        std::string full = Game::Utilities::TypeName<T>();
        auto pos = full.rfind("::");
        return pos == std::string::npos ? full : full.substr(pos + 2);
    }

    static inline Platform::Handle<T> singleton{};
};

}  // namespace Dask::Utils
