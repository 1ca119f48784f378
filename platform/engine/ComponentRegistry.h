#pragma once
// Component types by name, so that scenes and templates can name them. Register each type that
// content names, either with REGISTER_COMPONENT(Type) in its .cpp or with an explicit
// ComponentRegistry::Register<Type>() in a registration function the app calls: a static
// library drops object files nothing refers to, and their static registrations with them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Platform {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers under the short class name (namespace dropped) unless a name is given.
    // Registering the same type again is harmless.
    template <class T>
    static void Register(std::string name = {}) {
        RegisterFactory(name.empty() ? ShortName(TypeNameOf(typeid(T))) : std::move(name), typeid(T),
                        [] { return std::unique_ptr<Component>(new T()); });
    }
    // Makes an unregistered type known under its full C++ name (Instantiate copies it by that).
    template <class T>
    static void EnsureKnown() {
        static const bool known =
            (EnsureFactory(typeid(T), [] { return std::unique_ptr<Component>(new T()); }), true);
        (void)known;
    }

    static void RegisterFactory(std::string name, std::type_index type, Factory factory);
    static void EnsureFactory(std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The name a component's type is known by ("" when unknown).
    static std::string NameOf(const Component& c);
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names();

    static std::string TypeNameOf(const std::type_info& type);
    static std::string ShortName(std::string_view qualified);
};

}  // namespace Platform

#define MOORVALE_REG_CAT2(a, b) a##b
#define MOORVALE_REG_CAT(a, b) MOORVALE_REG_CAT2(a, b)
// In a .cpp that the program links in: registers Type under its short class name.
#define REGISTER_COMPONENT(Type)                                                    \
    static const bool MOORVALE_REG_CAT(moorvaleComponentRegistered_, __COUNTER__) = \
        (::Platform::ComponentRegistry::Register<Type>(), true)
