#pragma once
// A component lives on one game object. Editor-set fields are declared once in VisitFields so that
// scenes and templates can set them and Instantiate can copy them.
#include <string>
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

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
};

}  // namespace Platform
