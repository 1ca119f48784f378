#pragma once
// A component lives on one game object. Editor-set fields are declared once in VisitFields so that
// scenes and templates can set them and Instantiate can copy them.
#include <cstddef>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"

namespace Platform {

class FieldVisitor;
class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    std::string name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The registered type name ("" when the type was never registered).
    std::string TypeName() const;

    // Editor-set fields; the default has none.
    virtual void VisitFields(FieldVisitor&) {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // A small number for this object's dynamic type, the same for every object of that type.
    int typeSlot() const {
        if (_typeSlot < 0) _typeSlot = TypeSlotOf(typeid(*this));
        return _typeSlot;
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    friend class Transform;
    static int TypeSlotOf(const std::type_info& type);
    GameObject* _gameObject = nullptr;
    mutable int _typeSlot = -1;
    bool _isBehaviour = false;
    bool _isTransform = false;
};

// The component as a T, or none: what dynamic_cast answers, asked once per pair of dynamic type
// and T and remembered, so that lookups in the frame cost an index and an add. Main thread only,
// like the rest of the object model.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::max();
    static std::vector<std::ptrdiff_t> offsets;
    const auto slot = static_cast<size_t>(c->typeSlot());
    if (slot >= offsets.size()) offsets.resize(slot + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[slot];
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
    }
    return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace Platform
