#pragma once
// A loaded scene, by handle: a small value that reads as invalid once the scene is unloaded.
#include <string>
#include <vector>

namespace Platform {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    bool IsValid() const;
    std::string name() const;
    std::string path() const;
    // Position in the build list; -1 for scenes made at run time.
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a._handle == b._handle; }

private:
    int _handle = 0;
};

}  // namespace Platform
