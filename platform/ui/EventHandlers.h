/*
 * Describes pointer events and delivers them to components. A PointerEventData lives on from event
 * to event, so that a press can be matched with its later drag or release, and handlers receive it
 * by reference. ExecuteEvents picks the receivers: it climbs from an object to the nearest one
 * with a live handler of the wanted interface, then calls the live handlers there. It works from
 * handles because a handler may destroy what comes after it.
 */
#pragma once
#include "platform/ui/Camera.h"
// Pointer event data and the handler interfaces a component implements to receive UI events.
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"

namespace Platform::UI {

class Canvas;
class Graphic;

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
    Platform::Handle<Platform::GameObject> gameObject;
    Graphic* graphic = nullptr;  // valid during the event only
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas: higher is in front
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject.IsAlive(); }
};

class PointerEventData {
public:
    int pointerId = -1;  // -1 the mouse, 0 and up touches
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Movement since the pointer's previous position; a press sets it to zero.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // A press sets this to 1, or raises it when it quickly repeats on the same object.
    int clickCount = 0;
    float clickTime = 0;
    // Set by a press and cleared on release, or earlier when another object takes the drag.
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Platform::Handle<Platform::GameObject> pointerEnter;
    // The object that took the press, which may be a parent of the one hit; rawPointerPress is the
    // hit object itself.
    Platform::Handle<Platform::GameObject> pointerPress;
    Platform::Handle<Platform::GameObject> rawPointerPress;
    Platform::Handle<Platform::GameObject> pointerClick;
    Platform::Handle<Platform::GameObject> pointerDrag;
    // Outlives the release, so the next press can tell whether it repeats on the same object.
    Platform::Handle<Platform::GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Camera of the canvas under the press (none for overlays): what screen points convert with.
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// A virtual base of the handlers, so a component that implements several of them contains it once.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Called at the press on the object that would be dragged, before it is known whether a drag
// follows; a handler can turn off useDragThreshold here.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Goes to the handler at or above the object under the pointer at release, not to the dragged one.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

// Delivery of one event kind to the components of an object that handle it.
class ExecuteEvents {
public:
    // Calls fn on every active, enabled handler of H on go; true when there was one.
    template <class H, class Fn>
    static bool Execute(Platform::GameObject* go, Fn&& fn) {
        if (!go) return false;
        bool any = false;
        Platform::Handle<Platform::GameObject> alive(go);
        // A snapshot of handles, since fn may add or remove components and so disturb a loop over
        // the object's own list.
        auto comps = Handlers<H>(go);
        for (auto& c : comps) {
            if (!alive) break;
            // Liveness is tested right before the call, so a handler switched off by an earlier
            // one is skipped.
            if (Platform::Component* comp = c.Get())
                if (H* h = Platform::ComponentCast<H>(comp); h && IsLive(comp)) {
                    fn(*h);
                    any = true;
                }
        }
        return any;
    }
    // The object at or above go with a handler of H (none if there is none).
    template <class H>
    static Platform::GameObject* GetEventHandler(Platform::GameObject* go) {
        for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }
    template <class H, class Fn>
    static Platform::GameObject* ExecuteHierarchy(Platform::GameObject* go, Fn&& fn) {
        // Only the nearest object with a live handler is served; handlers further up are not
        // called.
        Platform::GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }
    template <class H>
    static bool CanHandle(Platform::GameObject* go) {
        for (auto& c : go->components())
            if (Platform::ComponentCast<H>(c.get()) && IsLive(c.get())) return true;
        return false;
    }

private:
    static bool IsLive(const Platform::Component* c);
    template <class H>
    static std::vector<Platform::Handle<Platform::Component>> Handlers(Platform::GameObject* go) {
        std::vector<Platform::Handle<Platform::Component>> out;
        for (auto& c : go->components())
            if (Platform::ComponentCast<H>(c.get())) out.emplace_back(c.get());
        return out;
    }
};

}  // namespace Platform::UI
