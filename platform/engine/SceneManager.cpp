/*
 * Loads scenes from JSON and unloads them, either at once or through a queue. The immediate loads
 * parse and go straight to Build; the asynchronous calls push an Op and return an AsyncOperation,
 * which ProcessOperations advances one step per call, working on the front of the queue. Both
 * routes change World first and then call the registered handlers. The shared state behind S() has
 * no lock, so calls must not overlap across threads.
 */
#include "platform/engine/SceneManager.h"

#include <fmt/format.h>

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Handle.h"
#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

namespace {
// A load uses name, mode, doc and source; an unload uses only sceneHandle. Stage 0 means the file
// has not been read, stage 1 that doc is parsed and waits for activation. The operation is shared
// with the caller and outlives the queue entry.
struct Op {
    bool load = true;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;
    int stage = 0;
    nlohmann::json doc;
    std::string source;
    std::shared_ptr<AsyncOperation> op;
};

// One counter numbers both handler lists, so an id given out for one list does not occur in the
// other.
struct State {
    std::vector<std::string> build;
    std::deque<Op> ops;
    std::vector<std::pair<int, SceneManager::SceneLoaded>> loaded;
    std::vector<std::pair<int, SceneManager::SceneUnloaded>> unloaded;
    int nextId = 1;
};
// Built on first use, so it does not depend on the initialization order of other static objects.
State& S() {
    static State s;
    return s;
}

std::filesystem::path SceneFile(const std::string& name) {
    return Paths::ContentDir() / "Scenes" / (name + ".json");
}

// Sets source before opening the file so that the error messages can name it. Build later hands
// the same text to the hierarchy builder.
bool ReadScene(const std::string& name, nlohmann::json& doc, std::string& source) {
    auto file = SceneFile(name);
    source = file.string();
    std::ifstream in(file);
    if (!in) {
        Debug::LogError(fmt::format("Scene '{}' not found ({})", name, source));
        return false;
    }
    doc = Platform::BoundedJson::ParseStream(in);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(fmt::format("{}: malformed scene JSON", source));
        return false;
    }
    return true;
}

// Works on a copy of the list so that handlers may add or remove handlers. One removed during the
// round is still called in it, and one added waits for the next. A standard exception is logged
// and does not stop the others.
void FireLoaded(Scene scene, LoadSceneMode mode) {
    auto handlers = S().loaded;
    for (auto& [id, h] : handlers) {
        try {
            h(scene, mode);
        } catch (const std::exception& e) {
            Debug::LogException(fmt::format("exception in a scene-loaded handler: {}", e.what()));
        }
    }
}

void FireUnloaded(Scene scene) {
    auto handlers = S().unloaded;
    for (auto& [id, h] : handlers) {
        try {
            h(scene);
        } catch (const std::exception& e) {
            Debug::LogException(fmt::format("exception in a scene-unloaded handler: {}", e.what()));
        }
    }
}

void UnloadNow(int handle) {
    World::SceneRecord* r = World::FindScene(handle);
    if (!r) return;
    // Holds the roots by handle, because destroying one may take others with it and the record's
    // own list may change meanwhile. Get is checked before each destruction.
    std::vector<Handle<GameObject>> roots(r->roots.begin(), r->roots.end());
    for (auto& h : roots)
        if (GameObject* go = h.Get()) World::DestroyNow(go);
    // The destruction may have changed the scene table, so the old pointer is not reused.
    r = World::FindScene(handle);
    if (!r) return;
    r->loaded = false;
    World::RemoveScene(handle);
    // The scene value reads as invalid from here; handlers get its handle for comparison.
    FireUnloaded(Scene(handle));
}

Scene Build(const std::string& name, const nlohmann::json& doc, const std::string& source,
            LoadSceneMode mode) {
    // The old scenes go before the new record is created; otherwise the new scene would be in the
    // list being unloaded.
    if (mode == LoadSceneMode::Single) {
        for (World::SceneRecord* r : World::LoadedScenes()) UnloadNow(r->handle);
    }
    World::SceneRecord& rec =
        World::CreateScene(name, "Scenes/" + name, SceneManager::GetBuildIndexByName(name));
    // From here the scene is known by its handle only, and the record is looked up again after the
    // build, which may have altered the scene table.
    int handle = rec.handle;
    // A document without "objects" makes an empty scene. A value that is not a list is logged, and
    // the scene is still created.
    auto objects = doc.find("objects");
    if (objects != doc.end() && objects->is_array()) {
        HierarchyBuilder::Options o;
        o.scene = handle;
        o.source = source;
        HierarchyBuilder::Build(*objects, o);
    } else if (objects != doc.end()) {
        Debug::LogError(fmt::format("{}: \"objects\" must be a list", source));
    }
    if (World::SceneRecord* r = World::FindScene(handle)) {
        // Set only after the objects are built, so sceneCount and the lookups by name or index
        // pass over a scene under construction.
        r->loaded = true;
        // An additive load takes over as active scene only when there is none, which handle 0
        // stands for.
        if (mode == LoadSceneMode::Single)
            World::SetActiveScene(handle);
        else if (World::ActiveSceneHandle() == 0)
            World::SetActiveScene(handle);
    }
    Scene scene(handle);
    FireLoaded(scene, mode);
    return scene;
}
}  // namespace

// On a finished operation the callback runs at once, inside this call, and its exceptions reach
// the caller; those run by Finish are caught and logged.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

// Done is set and the list moved out before the callbacks run, so a callback registered from
// within another runs immediately instead of changing the list being walked.
void AsyncOperation::Finish() {
    _done = true;
    _progress = 1.0f;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& cb : callbacks) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    S().build = std::move(names);
}

// The current list is replaced only after the document passes the checks, so a failure leaves it
// as it was. Entries that are not strings are dropped and later ones move down: ["A", 5, "B"] puts
// B at index 1.
bool SceneManager::LoadBuildSettings() {
    auto file = Paths::ContentDir() / "Scenes" / "Build.json";
    std::ifstream in(file);
    if (!in) {
        Debug::LogError(fmt::format("Build list not found ({})", file.string()));
        return false;
    }
    auto doc = Platform::BoundedJson::ParseStream(in);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Debug::LogError(fmt::format("{}: expected {{\"scenes\": [names...]}}", file.string()));
        return false;
    }
    std::vector<std::string> names;
    for (auto& n : doc["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    S().build = std::move(names);
    return true;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().build.size());
}

// When a name is listed twice, the first position is returned.
int SceneManager::GetBuildIndexByName(const std::string& name) {
    auto& b = S().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    auto& b = S().build;
    return index >= 0 && index < static_cast<int>(b.size()) ? b[index] : std::string();
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto* r : World::LoadedScenes())
        if (r->loaded) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    // The index counts loaded scenes only, as i advances just for those. With records loaded,
    // unloaded, loaded, index 1 is the third record.
    for (auto* r : World::LoadedScenes())
        if (r->loaded && i++ == index) return Scene(r->handle);
    return Scene();
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::ActiveSceneHandle());
}
bool SceneManager::SetActiveScene(Scene scene) {
    return World::SetActiveScene(scene.handle());
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto* r : World::LoadedScenes())
        if (r->loaded && r->name == name) return Scene(r->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int index) {
    // The check for index >= 0 keeps -1 from matching scenes made at run time, which carry that
    // build index.
    for (auto* r : World::LoadedScenes())
        if (r->loaded && r->buildIndex == index && index >= 0) return Scene(r->handle);
    return Scene();
}

// The scene counts as loaded at once; no scene-loaded handler is called, and this code does not
// make it active.
Scene SceneManager::CreateScene(const std::string& name) {
    World::SceneRecord& r = World::CreateScene(name, "", -1);
    r.loaded = true;
    return Scene(r.handle);
}

// Reading comes before Build, so a missing or malformed file leaves the present scenes in place
// even in Single mode.
Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    nlohmann::json doc;
    std::string source;
    if (!ReadScene(name, doc, source)) return Scene();
    return Build(name, doc, source, mode);
}

Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError(fmt::format("No scene with build index {}", buildIndex));
        return Scene();
    }
    return LoadScene(name, mode);
}

Scene SceneManager::LoadSceneFromJson(const std::string& name, const std::string& jsonText,
                                      LoadSceneMode mode) {
    auto doc = Platform::BoundedJson::Parse(jsonText);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(fmt::format("scene '{}': malformed scene JSON", name));
        return Scene();
    }
    return Build(name, doc, "scene '" + name + "'", mode);
}

// Only queues the work. The file is read when the entry reaches the front, so a missing scene is
// logged then, and the operation still finishes.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    Op o;
    o.load = true;
    o.name = name;
    o.mode = mode;
    o.op = op;
    S().ops.push_back(std::move(o));
    return op;
}

// A bad index gives an operation that is already finished, so a caller waiting on it does not
// hang. Completion alone therefore does not mean a scene was loaded.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError(fmt::format("No scene with build index {}", buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        op->Finish();
        return op;
    }
    return LoadSceneAsync(name, mode);
}

// Refusals are logged and return a finished operation. The scene that holds objects kept across
// loads cannot be unloaded this way.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto op = std::make_shared<AsyncOperation>();
    World::SceneRecord* r = World::FindScene(scene.handle());
    if (!r || !r->loaded || r->handle == World::DontDestroyOnLoadHandle()) {
        Debug::LogError("UnloadSceneAsync: the scene is not loaded");
        op->Finish();
        return op;
    }
    if (sceneCount() <= 1) {
        Debug::LogError(fmt::format("UnloadSceneAsync: '{}' is the only loaded scene", r->name));
        op->Finish();
        return op;
    }
    Op o;
    o.load = false;
    o.sceneHandle = scene.handle();
    o.op = op;
    S().ops.push_back(std::move(o));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

// An unload takes one call, a load at least two: one to read and parse, a later one to build.
void SceneManager::ProcessOperations() {
    auto& s = S();
    // Operations run one after another, one step per frame.
    if (s.ops.empty()) return;
    Op& o = s.ops.front();
    if (!o.load) {
        UnloadNow(o.sceneHandle);
        // Keeps the operation alive past pop_front, which destroys the element o refers to.
        // Popping before Finish lets callbacks queue new work.
        auto op = o.op;
        s.ops.pop_front();
        op->Finish();
        return;
    }
    if (o.stage == 0) {
        if (!ReadScene(o.name, o.doc, o.source)) {
            auto op = o.op;
            s.ops.pop_front();
            op->Finish();
            return;
        }
        o.stage = 1;
        // Stays at 0.9 while parsed but not activated; Finish sets 1.
        o.op->_progress = 0.9f;
        return;
    }
    // A load held back here also holds up everything queued behind it.
    if (!o.op->allowSceneActivation) return;
    // Taken off the queue before Build, so handlers that touch the queue do not meet this entry
    // again.
    Op done = std::move(o);
    s.ops.pop_front();
    Build(done.name, done.doc, done.source, done.mode);
    done.op->Finish();
}

int SceneManager::AddSceneLoaded(SceneLoaded handler) {
    int id = S().nextId++;
    S().loaded.emplace_back(id, std::move(handler));
    return id;
}
// An unknown id removes nothing.
void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(S().loaded, [id](auto& p) { return p.first == id; });
}
int SceneManager::AddSceneUnloaded(SceneUnloaded handler) {
    int id = S().nextId++;
    S().unloaded.emplace_back(id, std::move(handler));
    return id;
}
void SceneManager::RemoveSceneUnloaded(int id) {
    std::erase_if(S().unloaded, [id](auto& p) { return p.first == id; });
}

// Queued operations are dropped without being finished, and scenes in World are left alone. The id
// counter keeps running, so an id from before the reset cannot remove a handler added after it.
void SceneManager::ResetForTests() {
    auto& s = S();
    s.build.clear();
    s.ops.clear();
    s.loaded.clear();
    s.unloaded.clear();
}

}  // namespace Platform
