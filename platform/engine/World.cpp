/*
 * Keeps every adopted game object, the scenes and the awoken behaviours in one process-wide state,
 * and drives behaviour hooks from it. A behaviour gets a rising order number at its first wake-up
 * and then sits in a sorted running list while it is live, enabled and active. The per-frame
 * passes walk that list, while RunStarts and ProcessDestroys drain queues filled by
 * RefreshBehaviour and RequestDestroy. Hooks may create, disable or destroy objects, so handles
 * are held across many hook calls and rechecked afterwards. Removed list entries stay as holes
 * until ProcessDestroys closes them, which keeps indexes steady during a pass.
 */
#include "platform/engine/World.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/ChangeCounter.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace {
// A destroy request waiting for its time on the Time::timeAsDouble clock. If the target dies
// earlier by another path, ProcessDestroys drops the request.
struct PendingDestroy {
    Handle<Object> target;
    double due = 0;
};

// One behaviour in the update list, with its wake-up order kept beside it so that the list stays
// searchable after the behaviour itself is gone.
struct RunEntry {
    std::uint64_t order = 0;
    // Unregister sets this to null; passes skip such an entry until CompactRunning erases it.
    Behaviour* behaviour = nullptr;
};

// Only objects, scenes and dontDestroy own what they hold. The raw pointers in behaviours and
// running are borrowed, so Unregister has to clear them before a behaviour is freed.
struct State {
    // Not in creation order: FreeObject fills a gap with the last object, and each object knows
    // its place through _storeIndex.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<World::SceneRecord>> scenes;
    std::unique_ptr<World::SceneRecord> dontDestroy;
    // Starts at 1 because an activeScene of 0 means none. Clear does not reset it, so a handle
    // from before a Clear cannot match a newer scene.
    int nextSceneHandle = 1;
    int activeScene = 0;
    int suspended = 0;
    // In wake-up order, indexed by each behaviour's _slot.
    std::vector<Behaviour*> behaviours;
    bool behavioursHoles = false;
    // Every behaviour that is enabled, live and active in the hierarchy, by wake-up order; entries
    // that stopped running stay in place until the frame ends, so a pass never sees them shift.
    std::vector<RunEntry> running;
    bool runningStale = false;
    // Lets a pass notice after a hook that entries have shifted.
    std::uint64_t runningInserts = 0;
    std::uint64_t nextOrder = 1;
    std::vector<Handle<Behaviour>> pendingStarts;
    std::vector<PendingDestroy> pendingDestroys;
};

// Built on first use, so it does not depend on the initialisation order of other statics.
State& S() {
    static State s;
    return s;
}

// Puts a parent before its children. DestroyNow relies on this twice: the first handle is the
// root, and walking backwards reaches children first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

Behaviour* AsBehaviour(Component* c) {
    return ComponentCast<Behaviour>(c);
}

// Takes a snapshot of handles, because a hook may add or remove components while the caller is
// still looping.
std::vector<Handle<Behaviour>> BehavioursOf(const GameObject* go) {
    std::vector<Handle<Behaviour>> out;
    for (auto& c : go->components())
        if (auto* b = AsBehaviour(c.get())) out.emplace_back(b);
    return out;
}

bool ByOrder(const RunEntry& e, std::uint64_t order) {
    return e.order < order;
}
}  // namespace

std::string DynamicTypeName(const Object& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    // Returns a buffer allocated with malloc, hence the free below, which also accepts null. If
    // demangling fails, the mangled name is used instead.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

// Stops exceptions here so that one failing hook does not end the whole pass. The object must
// still exist when fn throws, since its type and name are read for the message.
void World::Guard(const Object* who, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(fmt::format("exception in {}.{} of '{}': {}", DynamicTypeName(*who), hook,
                                        who->name(), e.what()));
    } catch (...) {
        Debug::LogException(
            fmt::format("unknown exception in {}.{} of '{}'", DynamicTypeName(*who), hook, who->name()));
    }
}

GameObject* World::Adopt(std::unique_ptr<GameObject> go) {
    auto& s = S();
    // The size before the push is the index the object is about to get.
    go->_storeIndex = static_cast<int>(s.objects.size());
    s.objects.push_back(std::move(go));
    return s.objects.back().get();
}

size_t World::ObjectCount() {
    return S().objects.size();
}

World::SceneRecord* World::FindScene(int handle) {
    auto& s = S();
    if (s.dontDestroy && s.dontDestroy->handle == handle) return s.dontDestroy.get();
    for (auto& r : s.scenes)
        if (r->handle == handle) return r.get();
    return nullptr;
}

// The returned reference survives later additions because records live on the heap, but it ends
// with RemoveScene or Clear. The record starts with loaded false, so the caller has to set it.
World::SceneRecord& World::CreateScene(std::string name, std::string path, int buildIndex) {
    auto& s = S();
    auto r = std::make_unique<SceneRecord>();
    r->handle = s.nextSceneHandle++;
    r->name = std::move(name);
    r->path = std::move(path);
    r->buildIndex = buildIndex;
    s.scenes.push_back(std::move(r));
    if (s.activeScene == 0) s.activeScene = s.scenes.back()->handle;
    return *s.scenes.back();
}

void World::RemoveScene(int handle) {
    auto& s = S();
    std::erase_if(s.scenes, [&](auto& r) { return r->handle == handle; });
    // Falls back to the oldest remaining scene: with scenes 1, 2 and 3 and 2 active, removing 2
    // makes 1 active. With none left it becomes 0, and ActiveSceneHandle makes a new scene when
    // next asked.
    if (s.activeScene == handle) s.activeScene = s.scenes.empty() ? 0 : s.scenes.front()->handle;
}

std::vector<World::SceneRecord*> World::LoadedScenes() {
    std::vector<SceneRecord*> out;
    for (auto& r : S().scenes) out.push_back(r.get());
    return out;
}

int World::ActiveSceneHandle() {
    auto& s = S();
    if (s.activeScene == 0) {
        // CreateScene makes this scene active itself, because activeScene is 0 at this point.
        SceneRecord& r = CreateScene("Untitled", "", -1);
        r.loaded = true;
    }
    return s.activeScene;
}

bool World::SetActiveScene(int handle) {
    SceneRecord* r = FindScene(handle);
    // An unknown, unloaded or don't-destroy-on-load scene is refused and the active scene stays as
    // it was.
    if (!r || !r->loaded || r == S().dontDestroy.get()) return false;
    S().activeScene = handle;
    return true;
}

int World::DontDestroyOnLoadHandle() {
    auto& s = S();
    if (!s.dontDestroy) {
        s.dontDestroy = std::make_unique<SceneRecord>();
        // Drawn from the same counter as ordinary scenes, so FindScene can look up both kinds by
        // one number.
        s.dontDestroy->handle = s.nextSceneHandle++;
        s.dontDestroy->name = "DontDestroyOnLoad";
        s.dontDestroy->loaded = true;
    }
    return s.dontDestroy->handle;
}

void World::AddRoot(GameObject* go, int scene) {
    SceneRecord* r = FindScene(scene);
    if (!r) r = FindScene(ActiveSceneHandle());
    // Stores the handle of the scene really used, which may be the fallback, because RemoveRoot
    // finds the list through _scene.
    go->_scene = r->handle;
    r->roots.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
    if (SceneRecord* r = FindScene(go->_scene)) std::erase(r->roots, go);
}

// Calls nest: two suspends need two resumes. Resuming runs no hooks by itself; the caller has to
// Refresh what it built.
void World::SuspendLifecycle() {
    ++S().suspended;
}
void World::ResumeLifecycle() {
    if (S().suspended > 0) --S().suspended;
}
bool World::LifecycleSuspended() {
    return S().suspended > 0;
}

// Brings one behaviour in line with its object: Awake at most once, then OnEnable or OnDisable if
// the live state has to change. Each flag is set before its hook runs, so a nested call from
// inside the hook sees the new state and does not repeat it.
void World::RefreshBehaviour(Behaviour* b) {
    auto& s = S();
    if (s.suspended > 0 || !b || b->IsDestroying()) return;
    Handle<Behaviour> h(b);
    GameObject* go = b->gameObject();
    if (go->activeInHierarchy()) {
        if (!b->_awoken) {
            b->_awoken = true;
            b->_order = s.nextOrder++;
            b->_slot = static_cast<int>(s.behaviours.size());
            s.behaviours.push_back(b);
            Guard(b, "Awake", [b] { b->Awake(); });
            // Awake may have destroyed this behaviour, so the handle is tested before the pointer
            // is used again.
            if (!h || b->IsDestroying()) return;
        }
        // The active state is read again because Awake may have deactivated the object.
        if (go->activeInHierarchy() && b->_enabled && !b->_live) {
            b->_live = true;
            SyncRunning(b);
            // The queued flag prevents a second entry when a behaviour is disabled and enabled
            // again before its Start has run.
            if (!b->_started && !b->_startQueued) {
                b->_startQueued = true;
                s.pendingStarts.emplace_back(b);
            }
            Guard(b, "OnEnable", [b] { b->OnEnable(); });
            return;
        }
    }
    if (h && b->_live && !(b->_enabled && go->activeInHierarchy())) {
        b->_live = false;
        SyncRunning(b);
        b->OnBeforeDisable();
        Guard(b, "OnDisable", [b] { b->OnDisable(); });
    }
}

// Wakes the object's own behaviours before those of its children, and stops as soon as a hook has
// destroyed the object.
void World::Refresh(GameObject* go) {
    if (S().suspended > 0 || !go || go->IsDestroying()) return;
    Handle<GameObject> self(go);
    for (auto& h : BehavioursOf(go)) {
        if (!self) return;
        RefreshBehaviour(h.Get());
    }
    if (!self) return;
    std::vector<Handle<GameObject>> children;
    for (Transform* t : go->transform()->children()) children.emplace_back(t->gameObject());
    // A hook may have destroyed or reparented a child since the snapshot, so only those still
    // under this object are visited.
    for (auto& c : children)
        if (GameObject* child = c.Get(); child && child->transform()->parent() == go->transform())
            Refresh(child);
}

// Recomputes whether the behaviour belongs in the running list. Leaving only clears the flag and
// marks the list stale, so this can be called in the middle of a pass.
void World::SyncRunning(Behaviour* b) {
    auto& s = S();
    const GameObject* go = b->gameObject();
    const bool running = b->_live && b->_enabled && go && go->activeInHierarchy();
    if (running == b->_running) return;
    b->_running = running;
    if (!running) {
        s.runningStale = true;
        return;
    }
    if (b->_listed) return;  // its old entry is still in place
    // Keeps the list sorted: with orders 2 and 7 present, order 5 goes in before 7.
    auto at = std::lower_bound(s.running.begin(), s.running.end(), b->_order, ByOrder);
    s.running.insert(at, RunEntry{b->_order, b});
    b->_listed = true;
    ++s.runningInserts;
}

// Must not run during a pass: erasing shifts entries without changing runningInserts, so
// ForEachRunning would lose its place.
void World::CompactRunning() {
    auto& s = S();
    if (!s.runningStale) return;
    std::erase_if(s.running, [](const RunEntry& e) {
        if (e.behaviour && e.behaviour->_running) return false;
        // Without this, SyncRunning would think the entry is still there and never insert the
        // behaviour again.
        if (e.behaviour) e.behaviour->_listed = false;
        return true;
    });
    s.runningStale = false;
}

void World::OnActiveInHierarchyChanged(GameObject* go) {
    for (auto& c : go->components())
        if (auto* b = AsBehaviour(c.get())) SyncRunning(b);
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    // A disabled behaviour leaves the passes at once, even while the lifecycle is suspended. One
    // being enabled joins only after RefreshBehaviour has made it live.
    SyncRunning(b);
    // A behaviour that has not woken yet waits for its object's Refresh.
    if (!b->_awoken) return;
    RefreshBehaviour(b);
}

void World::RequestDestroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError(fmt::format(
            "Destroying the transform of '{}' is not allowed; destroy its game object", obj->name()));
        return;
    }
    // A negative delay counts as zero: at time 10, a delay of -2 is due at 10 and a delay of 3 at
    // 13.
    S().pendingDestroys.push_back({Handle<Object>(obj), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
    if (delaySeconds <= 0.0f) {
        // An immediate request takes the object out of hooks and passes now, though it is freed
        // only in ProcessDestroys. A delayed one keeps working until it is due.
        obj->_destroying = true;
        ChangeCounter::Bump();
    }
}

// Removes the borrowed pointers to a behaviour and must run before it is freed. Entries are
// nulled, not erased, so loops walking by index do not shift. A second call finds slot -1 and no
// listing, and changes nothing.
void World::Unregister(Behaviour* b) {
    auto& s = S();
    if (b->_slot >= 0 && b->_slot < static_cast<int>(s.behaviours.size()) && s.behaviours[b->_slot] == b) {
        s.behaviours[b->_slot] = nullptr;
        s.behavioursHoles = true;
    }
    b->_slot = -1;
    if (b->_listed) {
        // Finding the entry by order works because holes keep their order number.
        auto at = std::lower_bound(s.running.begin(), s.running.end(), b->_order, ByOrder);
        if (at != s.running.end() && at->behaviour == b) at->behaviour = nullptr;
        b->_listed = false;
        s.runningStale = true;
    }
    b->_running = false;
}

// Frees in constant time by moving the last object into the gap: of five objects, freeing index 1
// moves the one at index 4 there and updates its _storeIndex to 1.
void World::FreeObject(GameObject* go) {
    auto& s = S();
    int idx = go->_storeIndex;
    if (idx < 0 || idx >= static_cast<int>(s.objects.size()) || s.objects[idx].get() != go) return;
    for (auto& c : go->components())
        if (auto* b = AsBehaviour(c.get())) Unregister(b);
    // Moved out first so that the destructor runs only after the list and indexes are consistent
    // again.
    std::unique_ptr<GameObject> owned = std::move(s.objects[idx]);
    if (idx != static_cast<int>(s.objects.size()) - 1) {
        s.objects[idx] = std::move(s.objects.back());
        s.objects[idx]->_storeIndex = idx;
    }
    s.objects.pop_back();
    owned->_storeIndex = -1;
    owned.reset();
}

// Destroys a game object with its whole subtree, or a single component, without waiting for the
// frame's end. OnDisable runs for live behaviours and OnDestroy for awoken ones, so one that never
// woke gets neither.
void World::DestroyNow(Object* obj) {
    if (!obj) return;
    // Before the hooks (they may hit test) and after the last unlinking.
    ChangeCounter::Bump();
    // A destructor makes the closing bump happen on every return path.
    struct BumpAtEnd {
        ~BumpAtEnd() { ChangeCounter::Bump(); }
    } bumpAtEnd;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->_storeIndex < 0) return;
        std::vector<GameObject*> sub;
        CollectSubtree(go, sub);
        // Taken before any hook runs, since a hook may free part of the subtree.
        std::vector<Handle<GameObject>> handles(sub.begin(), sub.end());
        // The whole subtree is marked before the first hook, so RefreshBehaviour will not wake or
        // enable any of it from inside one.
        for (GameObject* o : sub) {
            o->_destroying = true;
            for (auto& c : o->components()) c->_destroying = true;
        }
        // Every live behaviour in the subtree is disabled before the first OnDestroy runs.
        for (GameObject* o : sub)
            for (auto& h : BehavioursOf(o))
                if (Behaviour* b = h.Get(); b && b->_live) {
                    b->_live = false;
                    SyncRunning(b);
                    b->OnBeforeDisable();
                    Guard(b, "OnDisable", [b] { b->OnDisable(); });
                }
        for (auto& ho : handles)
            if (GameObject* o = ho.Get())
                for (auto& h : BehavioursOf(o))
                    if (Behaviour* b = h.Get(); b && b->_awoken)
                        Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
        // A hook has already destroyed the root, so there is nothing left to unlink.
        if (!handles.front()) return;
        // The object is listed either in its parent's children or in its scene's roots, and that
        // link has to go before the memory does.
        Transform* t = go->transform();
        if (t->_parent) {
            std::erase(t->_parent->_children, t);
            t->_parent = nullptr;
        } else {
            RemoveRoot(go);
        }
        // Backwards frees children before parents: for root R, child A and grandchild B the order
        // is B, A, R.
        for (auto it = handles.rbegin(); it != handles.rend(); ++it)
            if (GameObject* o = it->Get()) FreeObject(o);
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError(fmt::format("Destroying the transform of '{}' is not allowed", c->name()));
        return;
    }
    Handle<Component> hc(c);
    c->_destroying = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->_live) {
            b->_live = false;
            SyncRunning(b);
            b->OnBeforeDisable();
            Guard(b, "OnDisable", [b] { b->OnDisable(); });
        }
        // The handle is tested again because OnDisable may have freed the component.
        if (hc && b->_awoken) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
        if (hc) Unregister(b);
    }
    if (!hc) return;
    GameObject* go = c->gameObject();
    auto& comps = go->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Held here until after the erase, so the component's destructor runs when the list no
        // longer contains it.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
    }
}

void World::ProcessDestroys() {
    auto& s = S();
    double now = Time::timeAsDouble();
    // Hooks may destroy more objects: keep going until nothing due is left.
    for (int round = 0; round < 64; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // Requests are split into new lists before any hook runs, so those added by hooks land in
        // pendingDestroys and are picked up in the next round. Anything still queued after 64
        // rounds waits for the next call.
        for (auto& p : s.pendingDestroys) {
            if (!p.target) continue;
            (p.due <= now + 1e-9 ? due : later).push_back(std::move(p));
        }
        s.pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& p : due)
            if (Object* o = p.target.Get()) DestroyNow(o);
    }
    if (s.behavioursHoles) {
        std::erase(s.behaviours, nullptr);
        // Closing gaps moves behaviours, so slots are renumbered: in a, null, b the slot of b goes
        // from 2 to 1.
        for (size_t i = 0; i < s.behaviours.size(); ++i) s.behaviours[i]->_slot = static_cast<int>(i);
        s.behavioursHoles = false;
    }
    CompactRunning();
}

void World::RunStarts() {
    auto& s = S();
    if (s.pendingStarts.empty()) return;
    std::vector<Handle<Behaviour>> batch;
    // Behaviours queued by a Start hook go into the emptied list and get their Start on the next
    // call.
    batch.swap(s.pendingStarts);
    for (auto& h : batch) {
        Behaviour* b = h.Get();
        if (!b || b->IsDestroying() || b->gameObject()->IsDestroying()) continue;
        if (!b->_live) {
            // Start waits until the behaviour is first enabled.
            b->_startQueued = false;
            continue;
        }
        b->_startQueued = false;
        if (b->_started) continue;
        // Set before the hook, so a Start that disables and re-enables its own behaviour does not
        // queue it again.
        b->_started = true;
        Guard(b, "Start", [b] { b->Start(); });
    }
}

namespace {
// In wake-up order, over the behaviours awake when the pass began; one that starts running during
// the pass is called if its turn has not come yet. An insertion moves the entries, so the pass
// finds its place again by order.
template <class Running, class Fn>
void ForEachRunning(const char* hook, Running&& running, Fn&& call) {
    auto& s = S();
    // With nextOrder at 8, this pass reaches orders 1 to 7; a behaviour awoken meanwhile gets 8 or
    // more and waits for the next pass.
    const std::uint64_t limit = s.nextOrder;
    for (size_t i = 0; i < s.running.size();) {
        // Copied, because an insertion during the hook may reallocate the vector.
        const RunEntry e = s.running[i];
        if (e.order >= limit) break;
        Behaviour* b = e.behaviour;
        if (!b || !running(b) || b->IsDestroying() || b->gameObject()->IsDestroying()) {
            ++i;
            continue;
        }
        const std::uint64_t inserts = s.runningInserts;
        try {
            call(b);
        } catch (...) {
            // Logged as every hook's exception is; no std::function is made on the way in.
            World::Guard(b, hook, [] { throw; });
        }
        // In orders 1, 4, 5, 9 at index 2, inserting 3 moves 5 to index 3, and a plain step would
        // call it twice. Searching past order 5 gives index 4, which is 9.
        if (s.runningInserts == inserts)
            ++i;
        else
            i = static_cast<size_t>(
                std::upper_bound(s.running.begin(), s.running.end(), e.order,
                                 [](std::uint64_t order, const RunEntry& r) { return order < r.order; }) -
                s.running.begin());
    }
}
}  // namespace

// The kept flag is isActiveAndEnabled without the walk to the object.
void World::RunFixedUpdate() {
    ForEachRunning(
        "FixedUpdate", [](const Behaviour* b) { return b->_running; },
        [](Behaviour* b) { b->FixedUpdate(); });
}
void World::RunUpdate() {
    ForEachRunning(
        "Update", [](const Behaviour* b) { return b->_running; }, [](Behaviour* b) { b->Update(); });
}
void World::RunLateUpdate() {
    ForEachRunning(
        "LateUpdate", [](const Behaviour* b) { return b->_running; }, [](Behaviour* b) { b->LateUpdate(); });
}

void World::Broadcast(const char* hook, const std::function<void(Behaviour*)>& fn) {
    auto& s = S();
    // The size is read on each turn, so behaviours awoken by fn are reached in the same broadcast,
    // unlike in ForEachRunning.
    for (size_t i = 0; i < s.behaviours.size(); ++i) {
        Behaviour* b = s.behaviours[i];
        if (!b || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
        Guard(b, hook, [&] { fn(b); });
    }
}

void World::Clear() {
    auto& s = S();
    // OnDestroy hooks may create new objects, so roots are collected again for up to 8 rounds.
    // Objects still left are then freed by the clear below, without DestroyNow.
    for (int round = 0; round < 8 && !s.objects.empty(); ++round) {
        std::vector<Handle<GameObject>> roots;
        for (auto& o : s.objects)
            if (!o->transform()->parent()) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (GameObject* go = r.Get()) DestroyNow(go);
    }
    s.objects.clear();
    s.scenes.clear();
    s.dontDestroy.reset();
    s.activeScene = 0;
    s.suspended = 0;
    s.behaviours.clear();
    s.behavioursHoles = false;
    s.running.clear();
    s.runningStale = false;
    s.pendingStarts.clear();
    s.pendingDestroys.clear();
}

// Gives borrowed pointers, with the don't-destroy-on-load roots last and scenes not marked loaded
// left out.
std::vector<GameObject*> AllRootObjects() {
    std::vector<GameObject*> out;
    auto& s = S();
    for (auto& r : s.scenes)
        if (r->loaded) out.insert(out.end(), r->roots.begin(), r->roots.end());
    if (s.dontDestroy) out.insert(out.end(), s.dontDestroy->roots.begin(), s.dontDestroy->roots.end());
    return out;
}

}  // namespace Platform
