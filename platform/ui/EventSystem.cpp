/*
 * Turns presses, moves, releases, scrolling and text into handler calls on UI objects. Pointer
 * calls update the canvases, find the front graphic through a cached, sorted list, and keep their
 * state in the record Data returns; a release relies on what the matching press stored there.
 * ProcessMove is shared by move, release and scroll, so hover and dragging advance the same way in
 * them. Text and edit keys skip the hit test and go to the selected object, which a press changes.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::UI {

// A component being destroyed is out. A Behaviour must be active and enabled; for other components
// an active object is enough.
bool ExecuteEvents::IsLive(const Component* c) {
    if (c->IsDestroying()) return false;
    if (auto* b = Platform::ComponentCast<const Behaviour>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

// The canvas is a bare pointer, so it is followed only while the object that was hit is alive;
// otherwise the answer is null.
Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.gameObject && pointerPressRaycast.canvas
               ? pointerPressRaycast.canvas->eventCamera()
               : nullptr;
}
Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.gameObject && pointerCurrentRaycast.canvas
               ? pointerCurrentRaycast.canvas->eventCamera()
               : nullptr;
}

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

// Forgets pointers and selection without sending exit, up or deselect events.
void EventSystem::Reset() {
    _pointers.clear();
    _selected.Reset();
}

PointerEventData& EventSystem::Data(int pointerId) {
    auto& e = _pointers[pointerId];
    e.pointerId = pointerId;
    return e;
}

namespace {
// A mask above the graphic that leaves the point outside hides it from hits.
bool PassesMasks(const Transform* t, const Canvas* stopAt, Vector2 screen, const Camera* cam) {
    // Starts at the graphic's own object and ends with the root canvas, both included, so a mask
    // on either counts. A point outside one enabled mask is enough to refuse the hit.
    for (; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        bool clips = false;
        if (auto* m = go->GetComponent<Mask>(); m && m->isActiveAndEnabled()) clips = true;
        if (auto* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) clips = true;
        if (clips && !RectTransformUtility::RectangleContainsScreenPoint(
                         Platform::ComponentCast<const RectTransform>(t), screen, cam))
            return false;
        if (stopAt && go == stopAt->gameObject()) break;
    }
    return true;
}

struct Candidate {
    Graphic* graphic;
    RectTransform* rect;
    Canvas* canvas;
    int root;  // index into the hit cache's roots
    int node;  // index into its canvas cache's nodes
    int order;
    int depth;
    bool overlay;
    // Without a camera a screen point meets the rectangle's plane along +z: the plane and the
    // inverse placement, as the live test computes them, so that the answers are the same.
    Vector3 normal;
    Vector3 position;
    Matrix4x4 toLocal;
    Rect box;
};

// What is remembered of a root canvas. If the states of all roots match the last query's, in the
// same order, the cached list is used as it stands.
struct RootState {
    Canvas* canvas;
    std::uint64_t version;
    bool hasCamera;
    bool operator==(const RootState&) const = default;
};
}  // namespace

// Keeps the graphics sorted between queries. Refresh decides how much to redo: nothing when the
// roots match, the placements of moved subtrees when PlaceChanged succeeds, or else the whole list
// through Walk and a sort. ForEach then tests the list against a point.
struct EventSystem::HitCache {
    std::vector<RootState> roots, seen;
    std::vector<Camera*> cameras;  // per root, for this query
    std::vector<Candidate> list;   // front first
    // (root, node, place in list) of every candidate, by root and node: finds a subtree's ones.
    std::vector<std::array<int, 3>> byNode;
    std::vector<int> changed;

    static void Place(Candidate& c) {
        c.normal = c.rect->rotation() * Vector3::forward();
        c.position = c.rect->position();
        c.toLocal = c.rect->worldToLocalMatrix();
        c.box = c.rect->rect();
    }

    // Adds the live graphics of node i and its subtree, parent before children. depth is shared by
    // reference through the recursion and so keeps counting, while canvas and order are passed by
    // value, so a nested canvas affects just its own subtree.
    void Walk(const CanvasCache& cache, int i, Canvas* canvas, int order, int root, int& depth) {
        const auto& nodes = cache.nodes();
        const CanvasCache::Node& n = nodes[i];
        if (!n.active) return;
        const auto& parts = cache.parts();
        // A hit-tester switched off refuses taps for its whole subtree.
        for (int k = n.partBegin; k < n.partBegin + n.partCount; ++k)
            if (parts[k].kind == CanvasCache::Kind::Raycaster && !parts[k].live) return;
        for (int k = n.partBegin; k < n.partBegin + n.partCount; ++k)
            if (const auto& p = parts[k]; p.canvas && !p.component->IsDestroying()) {
                // A canvas below that is switched off hides what it holds from taps too.
                if (!p.live && p.canvas != canvas) return;
                if (p.live && p.canvas != canvas) {
                    canvas = p.canvas;
                    order = canvas->renderOrder();
                }
                break;  // the object's canvas is its first one
            }
        for (int k = n.partBegin; k < n.partBegin + n.partCount; ++k) {
            const auto& p = parts[k];
            if (!p.graphic || !p.live) continue;
            Graphic* g = p.graphic;
            int d = depth++;
            RectTransform* rt = n.rect;
            if (!rt) continue;
            Candidate c{g,  rt,    canvas, root,
                        i,  order, d,      roots[root].canvas->renderMode == RenderMode::ScreenSpaceOverlay,
                        {}, {},    {},     {}};
            // With a camera the hit test reads the rectangle at query time, so no placement is
            // stored.
            if (!roots[root].hasCamera) Place(c);
            list.push_back(c);
        }
        // Steps from child to child by skipping subtrees: if node 0 ends at 6, node 1 at 4 and
        // node 4 at 6, the children of node 0 are 1 and 4.
        for (int j = i + 1; j < n.end; j = nodes[j].end) Walk(cache, j, canvas, order, root, depth);
    }

    // Only placements moved under the same canvases: the candidates of those subtrees are placed
    // again, the list and its order stay. False when the list must be built again.
    bool PlaceChanged() {
        // Roots are compared by position: the same canvases in the same order, with or without a
        // camera as before. The version is left out, since a new version alone need not spoil the
        // list.
        bool ok = seen.size() == roots.size();
        for (size_t r = 0; ok && r < seen.size(); ++r)
            ok = seen[r].canvas == roots[r].canvas && seen[r].hasCamera == roots[r].hasCamera;
        for (size_t r = 0; r < seen.size(); ++r) {
            CanvasCache& cache = seen[r].canvas->cache();
            if (cache.TakeHitChanges(changed)) ok = false;  // every canvas's news is taken
            if (!ok || seen[r].hasCamera) continue;
            const auto& nodes = cache.nodes();
            const int root = static_cast<int>(r);
            for (int k : changed) {
                // The place -1 sorts before real ones, so the search lands on the first candidate
                // of node k or later. The loop stops at the subtree's end: with k at 3 and an end
                // of 7 it covers nodes 3 to 6.
                auto it = std::lower_bound(byNode.begin(), byNode.end(), std::array<int, 3>{root, k, -1});
                for (; it != byNode.end() && (*it)[0] == root && (*it)[1] < nodes[k].end; ++it)
                    Place(list[(*it)[2]]);
            }
        }
        return ok;
    }

    void Refresh() {
        seen.clear();
        cameras.clear();
        for (Canvas* c : Canvas::ActiveCanvases()) {
            if (!c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
            // The cache is brought up to date before its version is read, or this query would miss
            // the latest change.
            c->cache().Refresh(c->transform(), true);
            Camera* cam = c->eventCamera();
            seen.push_back({c, c->cache().version(), cam != nullptr});
            cameras.push_back(cam);
        }
        // By now cameras has been refilled even if the roots match, because the stored state
        // records whether a camera exists, not which one.
        if (seen == roots) return;
        // Must run before roots is overwritten, since it compares seen with the old roots.
        const bool placed = PlaceChanged();
        roots = seen;
        if (placed) return;
        list.clear();
        int depth = 0;  // one count over all canvases: of two equal orders, the later canvas is in front
        for (int r = 0; r < static_cast<int>(roots.size()); ++r) {
            Canvas* c = roots[r].canvas;
            Walk(c->cache(), 0, c, c->renderOrder(), r, depth);
        }
        // Overlays above camera canvases, then higher sorting order, then later drawn.
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            if (a.overlay != b.overlay) return a.overlay > b.overlay;
            if (a.order != b.order) return a.order > b.order;
            return a.depth > b.depth;
        });
        // Built after the sort because it stores places in the sorted list; its own sort is what
        // lets PlaceChanged search it by halves.
        byNode.clear();
        for (int k = 0; k < static_cast<int>(list.size()); ++k)
            byNode.push_back({list[k].root, list[k].node, k});
        std::sort(byNode.begin(), byNode.end());
    }

    // Calls take(hit) for each graphic under the point, front first, while it returns true.
    template <class Take>
    void ForEach(Vector2 screen, Take&& take) {
        Refresh();
        for (const Candidate& k : list) {
            if (!k.graphic->raycastTarget) continue;
            const Camera* cam = cameras[k.root];
            Vector2 local;
            if (cam) {
                if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(k.rect, screen, cam, local))
                    continue;
            } else {
                // The ray runs along +z, and t may be negative, so planes behind its start count
                // too. For a plane at z 5 facing along +z, t is 5 + 100 = 105 over a denom of 1,
                // which puts the point at z 5.
                Ray ray{{screen.x, screen.y, -100.0f}, Vector3::forward()};
                float denom = Vector3::Dot(ray.direction, k.normal);
                // A rectangle seen edge-on has no single meeting point, and dividing by its
                // near-zero denom would give a useless t.
                if (std::fabs(denom) < 1e-6f) continue;
                float t = Vector3::Dot(k.position - ray.origin, k.normal) / denom;
                local = Vector2(k.toLocal.MultiplyPoint(ray.GetPoint(t)));
            }
            Rect r = cam ? k.rect->rect() : k.box;
            // Edges count as inside: in a box from -50 to 50, a point at exactly 50 passes.
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax())
                continue;
            // These tests come after the bounds check, so the climb through the masks happens just
            // for graphics whose box holds the point.
            if (!k.graphic->Raycast(local)) continue;
            if (!CanvasGroup::AllowsRaycasts(k.rect)) continue;
            if (!PassesMasks(k.rect, roots[k.root].canvas, screen, cam)) continue;
            RaycastResult h;
            h.gameObject = Handle<GameObject>(k.graphic->gameObject());
            h.graphic = k.graphic;
            h.canvas = k.canvas;
            h.sortingOrder = k.order;
            h.depth = k.depth;
            h.screenPosition = screen;
            h.worldPosition = k.rect->TransformPoint(Vector3(local));
            if (!take(std::move(h))) return;
        }
    }
};

// Defined after HitCache, because the unique_ptr that owns it needs the complete type to delete
// it.
EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem::HitCache& EventSystem::Hits() const {
    if (!_hits) _hits = std::make_unique<HitCache>();
    return *_hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    Hits().ForEach(screen, [&](RaycastResult&& h) {
        hits.push_back(std::move(h));
        return true;
    });
    return hits;
}

// Stops after the front hit. A miss clears out, so a hit from an earlier query cannot linger
// there.
bool EventSystem::FirstHit(Vector2 screen, RaycastResult& out) const {
    bool found = false;
    Hits().ForEach(screen, [&](RaycastResult&& h) {
        out = std::move(h);
        found = true;
        return false;
    });
    if (!found) out = RaycastResult{};
    return found;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
    RaycastResult hit;
    return FirstHit(screen, hit) ? hit.gameObject.Get() : nullptr;
}

// Answers from the last event processed for the pointer, without a new hit test; an unknown
// pointer or a lifted touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerEnter.IsAlive();
}

// The old object hears OnDeselect while it is still recorded as selected; the new one is recorded
// before its OnSelect. Null clears the selection, and choosing the same object again sends
// nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selected.Get() == go) return;
    if (GameObject* old = _selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    _selected = Handle<GameObject>(go);
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {
bool IsAncestorOrSelf(GameObject* a, GameObject* of) {
    for (Transform* t = of ? of->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}
}  // namespace

// Say A holds B and D, and B holds C. Moving from C to D sends exits to C and B, then an enter to
// D; A is common to both and hears nothing.
void EventSystem::UpdateHover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.Get();
    if (old == hit) return;
    // Exit the old chain up to the common ancestor, then enter the new chain below it.
    std::vector<Handle<GameObject>> exits, enters;
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        if (hit && IsAncestorOrSelf(t->gameObject(), hit)) break;
        exits.emplace_back(t->gameObject());
    }
    GameObject* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t && hit; t = t->parent())
        if (IsAncestorOrSelf(t->gameObject(), hit)) {
            common = t->gameObject();
            break;
        }
    for (Transform* t = hit ? hit->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        enters.emplace_back(t->gameObject());
    // Recorded before the handlers run, so they already see the new object. They may destroy
    // objects in the chain, which is why handles are kept: a dead one comes out as null and is
    // skipped.
    e.pointerEnter = Handle<GameObject>(hit);
    for (auto& h : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    // enters was filled from the inside out, so going backwards lets parents hear the enter before
    // their children.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(),
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
}

void EventSystem::ProcessMove(PointerEventData& e, Vector2 position) {
    e.delta = position - e.position;
    e.position = position;
    FirstHit(position, e.pointerCurrentRaycast);
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.Get());

    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        float t = pixelDragThreshold;
        // Compares squares: with a threshold of 10, a move of (6, 8) gives 100 and starts the
        // drag, while (6, 7) gives 85 and does not.
        if (e.useDragThreshold && (position - e.pressPosition).sqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // A drag taken by another object (a scroll list under a button) cancels the press.
        if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress.Reset();
            e.rawPointerPress.Reset();
        }
    }
    // Fetched again because the handlers above may have destroyed the dragged object. The move
    // that begins a drag also delivers its first OnDrag.
    if (GameObject* d = e.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerDown(Vector2 position, int pointerId, PointerButton button) {
    Canvas::ForceUpdateCanvases();
    PointerEventData& e = Data(pointerId);
    e.button = button;
    e.delta = {};
    e.position = position;
    e.pressPosition = position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.used = false;
    // A control may turn the threshold off for its own drag (a slider); the next press starts over.
    e.useDragThreshold = true;
    FirstHit(position, e.pointerCurrentRaycast);
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(e, hit);

    // Selection moves to what was pressed (or is cleared).
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Where nothing handles the press itself, the object that would take the click stands in, so
    // repeated clicks on it are counted too.
    if (!pressed) pressed = click;
    float now = Time::unscaledTime();
    // clickTime moves with each press, so a run keeps counting: with a doubleClickTime of 0.3,
    // presses at 1.0, 1.2 and 1.4 on one object give 1, 2 and 3.
    if (pressed && pressed == e.lastPress.Get() && now - e.clickTime < doubleClickTime)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = Handle<GameObject>(pressed);
    e.rawPointerPress = Handle<GameObject>(hit);
    e.pointerClick = Handle<GameObject>(click);
    e.lastPress = Handle<GameObject>(pressed);
    // Looked up apart from the press, so a button can take the press while a list above it takes
    // the drag.
    e.pointerDrag = Handle<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (GameObject* d = e.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
    Canvas::ForceUpdateCanvases();
    ProcessMove(Data(pointerId), position);
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
    Canvas::ForceUpdateCanvases();
    PointerEventData& e = Data(pointerId);
    // The release position counts as a move, so it can still begin a drag and cancel the click.
    ProcessMove(e, position);
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = e.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* upClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the same handler object at press and release, so sliding between two children
    // of one button still clicks. When a click is sent no drop follows, even after a drag.
    if (GameObject* click = e.pointerClick.Get();
        click && click == upClick && e.eligibleForClick && e.pointerPress)
        ExecuteEvents::Execute<IPointerClickHandler>(click,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    else if (e.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // lastPress, clickCount and clickTime are kept, for the next press to count from.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerClick.Reset();
    e.pointerDrag.Reset();
    // A finger leaves the screen; the mouse stays where it is.
    if (pointerId >= 0) UpdateHover(e, nullptr);
}

void EventSystem::Scroll(Vector2 position, Vector2 scrollDelta, int pointerId) {
    Canvas::ForceUpdateCanvases();
    PointerEventData& e = Data(pointerId);
    ProcessMove(e, position);
    e.scrollDelta = scrollDelta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
    // Cleared so that later events of this pointer do not carry old scrolling.
    e.scrollDelta = {};
}

// True when the selected object had a live handler; empty text or no selection gives false.
bool EventSystem::TextInput(std::string_view utf8) {
    if (utf8.empty()) return false;
    return ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(),
                                                     [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

bool EventSystem::KeyPress(EditKey key) {
    return ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(),
                                                     [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

// Press and release run their own hit tests, so a handler that rearranges things on the press can
// change what the release lands on.
void EventSystem::Tap(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

}  // namespace Platform::UI
