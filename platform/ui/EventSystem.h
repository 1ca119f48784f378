#pragma once
// Turns pointer input into UI events: hit testing over every canvas in sorting order (front first),
// then down, up, click, drag (begin, drag, end), drop, scroll, enter and exit to the handlers on or
// above the hit object. The window backend feeds it; tests call the same entry points.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/TextInputHandler.h"

namespace Platform::UI {

class EventSystem {
public:
    static EventSystem& current();
    EventSystem();
    ~EventSystem();

    // Pixels a pointer must travel before a drag begins.
    float pixelDragThreshold = 10.0f;
    // Seconds between presses that count as a double click.
    float doubleClickTime = 0.3f;

    void PointerDown(Vector2 screenPosition, int pointerId = -1, PointerButton button = PointerButton::Left);
    void PointerMove(Vector2 screenPosition, int pointerId = -1);
    void PointerUp(Vector2 screenPosition, int pointerId = -1);
    void Scroll(Vector2 screenPosition, Vector2 scrollDelta, int pointerId = -1);
    // Down and up at one point.
    void Tap(Vector2 screenPosition, int pointerId = -1);

    // Keyboard entry for the selected object (an input field being edited); true when it took it.
    bool TextInput(std::string_view utf8);
    bool KeyPress(EditKey key);

    // Every graphic under the point that takes hits, front first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The front hit's object (none when nothing takes the hit).
    Platform::GameObject* Raycast(Vector2 screenPosition) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;

    Platform::GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(Platform::GameObject* go);

    // Drops every pointer's state and the selection (tests, scene changes).
    void Reset();

private:
    // The graphics that take hits, front first, with their screen rectangles: rebuilt only when
    // something under a canvas changed.
    struct HitCache;
    HitCache& Hits() const;
    bool FirstHit(Vector2 screenPosition, RaycastResult& out) const;

    PointerEventData& Data(int pointerId);
    void UpdateHover(PointerEventData& e, Platform::GameObject* hit);
    void ProcessMove(PointerEventData& e, Vector2 position);

    std::map<int, PointerEventData> _pointers;
    Platform::Handle<Platform::GameObject> _selected;
    mutable std::unique_ptr<HitCache> _hits;
};

}  // namespace Platform::UI
