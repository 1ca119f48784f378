#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::UI {

bool ExecuteEvents::IsLive(const Component* c) {
    if (c->IsDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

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
struct Candidate {
    Graphic* graphic;
    Canvas* canvas;
    int order;
    int overlay;
    int depth;
};

// A mask above the graphic that leaves the point outside hides it from hits.
bool PassesMasks(const Transform* t, const Canvas* stopAt, Vector2 screen, const Camera* cam) {
    for (; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        bool clips = false;
        if (auto* m = go->GetComponent<Mask>(); m && m->isActiveAndEnabled()) clips = true;
        if (auto* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) clips = true;
        if (clips && !RectTransformUtility::RectangleContainsScreenPoint(
                         dynamic_cast<const RectTransform*>(t), screen, cam))
            return false;
        if (stopAt && go == stopAt->gameObject()) break;
    }
    return true;
}

void Collect(Transform* t, Canvas* canvas, int order, int overlay, int& depth, std::vector<Candidate>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c != canvas && !c->enabled()) return;  // switched off
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c != canvas) {
        canvas = c;
        order = c->renderOrder();
    }
    for (auto& comp : go->components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled() && !g->IsDestroying())
            out.push_back({g, canvas, order, overlay, depth++});
    for (Transform* child : t->children()) Collect(child, canvas, order, overlay, depth, out);
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Candidate> all;
    int depth = 0;  // one count over all canvases: of two equal orders, the later canvas is in front
    for (Canvas* c : Canvas::ActiveCanvases()) {
        if (!c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
        int overlay = c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        Collect(c->transform(), c, c->renderOrder(), overlay, depth, all);
    }
    std::vector<RaycastResult> hits;
    for (auto& k : all) {
        Graphic* g = k.graphic;
        if (!g->raycastTarget) continue;
        auto* rt = g->rectTransform();
        if (!rt) continue;
        Camera* cam = k.canvas->eventCamera();
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) continue;
        Rect r = rt->rect();
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        if (!g->Raycast(local)) continue;
        if (!CanvasGroup::AllowsRaycasts(rt)) continue;
        if (!PassesMasks(rt, k.canvas->rootCanvas(), screen, cam)) continue;
        RaycastResult h;
        h.gameObject = Handle<GameObject>(g->gameObject());
        h.graphic = g;
        h.canvas = k.canvas;
        h.sortingOrder = k.order;
        h.depth = k.depth;
        h.screenPosition = screen;
        h.worldPosition = rt->TransformPoint(Vector3(local));
        hits.push_back(std::move(h));
    }
    // Overlays above camera canvases, then higher sorting order, then later drawn.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        int oa = a.canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        int ob = b.canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        if (oa != ob) return oa > ob;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerEnter.IsAlive();
}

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
    e.pointerEnter = Handle<GameObject>(hit);
    for (auto& h : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(),
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
}

void EventSystem::ProcessMove(PointerEventData& e, Vector2 position) {
    e.delta = position - e.position;
    e.position = position;
    auto hits = RaycastAll(position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.Get());

    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        float t = pixelDragThreshold;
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
    auto hits = RaycastAll(position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(e, hit);

    // Selection moves to what was pressed (or is cleared).
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!pressed) pressed = click;
    float now = Time::unscaledTime();
    if (pressed && pressed == e.lastPress.Get() && now - e.clickTime < doubleClickTime)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = Handle<GameObject>(pressed);
    e.rawPointerPress = Handle<GameObject>(hit);
    e.pointerClick = Handle<GameObject>(click);
    e.lastPress = Handle<GameObject>(pressed);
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
    ProcessMove(e, position);
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = e.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* upClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (GameObject* click = e.pointerClick.Get();
        click && click == upClick && e.eligibleForClick && e.pointerPress)
        ExecuteEvents::Execute<IPointerClickHandler>(click,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    else if (e.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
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
    e.scrollDelta = {};
}

bool EventSystem::TextInput(std::string_view utf8) {
    if (utf8.empty()) return false;
    return ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(),
                                                     [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

bool EventSystem::KeyPress(EditKey key) {
    return ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(),
                                                     [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

void EventSystem::Tap(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

}  // namespace Platform::UI
