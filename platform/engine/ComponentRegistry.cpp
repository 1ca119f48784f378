#include "platform/engine/ComponentRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
struct Registry {
    std::map<std::string, std::pair<std::type_index, ComponentRegistry::Factory>, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};

std::string DemangledName(std::type_index type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : type.name();
    std::free(d);
    return out;
}

Registry& R() {
    static Registry* r = [] {
        auto* reg = new Registry();
        reg->byName.emplace("Transform",
                            std::make_pair(std::type_index(typeid(Transform)), ComponentRegistry::Factory([] {
                                               return std::make_unique<Transform>();
                                           })));
        reg->nameOf.emplace(typeid(Transform), "Transform");
        return reg;
    }();
    return *r;
}
}  // namespace

std::string ComponentRegistry::TypeNameOf(const std::type_info& type) {
    return DemangledName(type);
}

std::string ComponentRegistry::ShortName(std::string_view q) {
    size_t angle = q.find('<');
    std::string_view head = angle == std::string_view::npos ? q : q.substr(0, angle);
    size_t colon = head.rfind("::");
    return std::string(colon == std::string_view::npos ? q : q.substr(colon + 2));
}

// A name already held by another type is refused, loudly, and the first registration stays: two
// classes sharing a short name would otherwise swap one for the other in every template naming it.
void ComponentRegistry::RegisterFactory(std::string name, std::type_index type, Factory factory) {
    auto& r = R();
    if (auto it = r.byName.find(name); it != r.byName.end() && it->second.first != type) {
        Debug::LogError(fmt::format("Component name '{}' is already registered for {}; {} is refused", name,
                                    DemangledName(it->second.first), DemangledName(type)));
        return;
    }
    r.byName.insert_or_assign(name, std::make_pair(type, std::move(factory)));
    // The registered name wins over a full name given by EnsureKnown.
    r.nameOf[type] = name;
}

void ComponentRegistry::EnsureFactory(std::type_index type, Factory factory) {
    auto& r = R();
    if (r.nameOf.count(type)) return;
    // Types in anonymous namespaces of different files demangle alike, and a global type's full
    // name can be another type's short one: such a type gets a numbered name so that copying it
    // by name never builds the other type.
    const std::string full = DemangledName(type);
    std::string name = full;
    for (int n = 2; r.byName.count(name); ++n) name = fmt::format("{}#{}", full, n);
    r.byName.emplace(name, std::make_pair(type, std::move(factory)));
    r.nameOf.emplace(type, name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    return it->second.second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return R().byName.find(name) != R().byName.end();
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    auto& r = R();
    auto it = r.nameOf.find(type);
    return it == r.nameOf.end() ? std::string() : it->second;
}

std::string ComponentRegistry::NameOf(const Component& c) {
    return NameOf(std::type_index(typeid(c)));
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, entry] : R().byName) out.push_back(name);
    return out;
}

}  // namespace Platform
