/*
 * Forwards name, tag and transform to the owning game object and gives out type numbers and
 * registered names. Without an owner, transform is null, the name is empty and SetName does
 * nothing.
 */
#include "platform/engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Platform {

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}
std::string Component::name() const {
    return _gameObject ? _gameObject->name() : std::string();
}
void Component::SetName(std::string name) {
    if (_gameObject) _gameObject->SetName(std::move(name));
}
// The component must have an owner here and in CompareTag.
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}
// Numbers types in the order they are first asked for, from 0 without gaps, so that ComponentCast
// can use the number as a vector index. A known type keeps its number.
int Component::TypeSlotOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> slots;
    auto [it, added] = slots.try_emplace(type, static_cast<int>(slots.size()));
    return it->second;
}

std::string Component::TypeName() const {
    return ComponentRegistry::NameOf(*this);
}

}  // namespace Platform
