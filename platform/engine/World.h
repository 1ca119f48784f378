#pragma once
// The engine's own bookkeeping behind the object model: who owns game objects, which scenes are
// loaded, the lifecycle rules and the per-frame dispatch. Game code uses GameObject, Behaviour,
// SceneManager and Application instead; the frame loop, loaders and tests call this.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Platform {

class World {
public:
    struct SceneRecord {
        int handle = 0;
        std::string name;
        std::string path;
        int buildIndex = -1;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };

    // Ownership.
    static GameObject* Adopt(std::unique_ptr<GameObject> go);
    static size_t ObjectCount();

    // Scenes. The active scene receives new root objects; one is made when none is loaded.
    static SceneRecord* FindScene(int handle);
    static SceneRecord& CreateScene(std::string name, std::string path, int buildIndex);
    static void RemoveScene(int handle);              // its objects must be gone
    static std::vector<SceneRecord*> LoadedScenes();  // load order; not the don't-destroy-on-load scene
    static int ActiveSceneHandle();
    static bool SetActiveScene(int handle);
    static int DontDestroyOnLoadHandle();
    static void AddRoot(GameObject* go, int scene);
    static void RemoveRoot(GameObject* go);

    // Lifecycle. While suspended (loaders building a hierarchy) no hook runs; Refresh then
    // delivers Awake/OnEnable/OnDisable so every behaviour matches its object's state.
    static void Refresh(GameObject* go);
    static void RefreshBehaviour(Behaviour* b);
    static void SuspendLifecycle();
    static void ResumeLifecycle();
    static bool LifecycleSuspended();
    static void OnBehaviourEnabledChanged(Behaviour* b);
    // The object's active-in-hierarchy flag moved: its behaviours join or leave the update list.
    static void OnActiveInHierarchyChanged(GameObject* go);

    // Destruction.
    static void RequestDestroy(Object* obj, float delaySeconds);
    static void DestroyNow(Object* obj);
    static void ProcessDestroys();

    // Frame dispatch.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Calls fn on every awoken, live behaviour (application notifications).
    static void Broadcast(const char* hook, const std::function<void(Behaviour*)>& fn);

    // Runs fn, logging an exception it throws with the behaviour, hook and object.
    static void Guard(const Object* who, const char* hook, const std::function<void()>& fn);

    // Destroys every object and scene (hooks run), empties every list.
    static void Clear();

private:
    static void Unregister(Behaviour* b);
    static void SyncRunning(Behaviour* b);
    static void CompactRunning();
    static void FreeObject(GameObject* go);
};

// The demangled C++ name of an object's dynamic type.
std::string DynamicTypeName(const Object& obj);

}  // namespace Platform
