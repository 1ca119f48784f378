#pragma once
// Base of every engine object (game objects and components): an instance id, a name, and a life
// token that weak handles watch, so a handle reads as empty once the object is destroyed.
#include <memory>
#include <string>

namespace Platform {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;
class Template;

struct ObjectLife {
    class Object* object = nullptr;  // null once destroyed
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return _instanceId; }
    virtual std::string name() const = 0;
    virtual void SetName(std::string name) = 0;
    // True from Destroy until the object is gone at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    // Takes effect at the end of the frame (or after delay seconds of scaled time).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Right now: for tools and tests. Hooks still run.
    static void DestroyImmediate(Object* obj);
    // Moves the object's root into the scene that survives single-mode scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Copies of an object's hierarchy (components and editor fields copied; references inside the
    // hierarchy point at the copies). Wake-up and enable hooks run inside the call for active copies.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's object and returns the matching component of the copy.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr);

    const std::shared_ptr<ObjectLife>& life() const { return _life; }

protected:
    Object();

private:
    friend class World;
    int _instanceId;
    bool _destroying = false;
    std::shared_ptr<ObjectLife> _life;
};

// Finds a live object by instance id (none once destroyed).
Object* FindObjectByInstanceId(int instanceId);

}  // namespace Platform
