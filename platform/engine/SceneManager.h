#pragma once
// Scenes from content/Scenes/<name>.json ("objects": a list of object nodes, see Template.h).
// The build list (content/Scenes/Build.json: {"scenes": ["Boot", ...]}) gives each scene its
// build index; index 0 is the boot scene. Loads are single (every loaded scene but the
// don't-destroy-on-load one goes) or additive; asynchronous loads report progress each frame and
// finish on a later frame, then raise sceneLoaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace Platform {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _progress; }
    // Runs when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    // Holding activation keeps a finished load at 0.9 until set again.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    void Finish();
    bool _done = false;
    float _progress = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

class SceneManager {
public:
    using SceneLoaded = std::function<void(Scene, LoadSceneMode)>;
    using SceneUnloaded = std::function<void(Scene)>;

    // The build list; LoadBuildSettings reads it from the content folder.
    static void SetBuildScenes(std::vector<std::string> names);
    static bool LoadBuildSettings();
    static int sceneCountInBuildSettings();
    static int GetBuildIndexByName(const std::string& name);  // -1 when not in the build list
    static std::string GetSceneNameByBuildIndex(int index);

    static int sceneCount();  // loaded scenes (the don't-destroy-on-load scene not counted)
    static Scene GetSceneAt(int index);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByBuildIndex(int index);
    static Scene CreateScene(const std::string& name);

    // At once; returns the scene (invalid, with an error logged, when it cannot be read).
    static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    // Loads a scene from a JSON document in memory (tests, tools).
    static Scene LoadSceneFromJson(const std::string& name, const std::string& jsonText,
                                   LoadSceneMode mode = LoadSceneMode::Additive);

    // Returns an id for the Remove calls.
    static int AddSceneLoaded(SceneLoaded handler);
    static void RemoveSceneLoaded(int id);
    static int AddSceneUnloaded(SceneUnloaded handler);
    static void RemoveSceneUnloaded(int id);

    // Frame-loop side: moves asynchronous operations on.
    static void ProcessOperations();
    static void ResetForTests();
};

}  // namespace Platform
