#include "platform/ui/InputModule.h"

#include <optional>

#include "platform/engine/MainThread.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Platform::UI {

namespace {
struct State {
    int poller = 0;
    std::optional<Vector2> lastMouse;
};
State& S() {
    static State s;
    return s;
}
// A cancelled touch ends far off every control: its drag ends, but no click is raised.
constexpr Vector2 kNowhere{-1.0e6f, -1.0e6f};
int PointerIdFor(int fingerId) {
    return fingerId == 0 ? -1 : fingerId;
}
}  // namespace

void InputModule::Install() {
    if (S().poller != 0) return;
    S().poller = MainThread::AddPoller([] { Process(); });
}

void InputModule::Uninstall() {
    if (S().poller == 0) return;
    MainThread::RemovePoller(S().poller);
    S().poller = 0;
}

bool InputModule::installed() {
    return S().poller != 0;
}

void InputModule::Reset() {
    S().lastMouse.reset();
}

void InputModule::Process() {
    EventSystem& es = EventSystem::current();
    bool mousePressed = false;
    // Handlers may change the touch list (a test feeding input from a click): walk a copy.
    const auto touches = Input::touches();
    for (const Touch& t : touches) {
        const int id = PointerIdFor(t.fingerId);
        if (t.fingerId == 0) mousePressed = true;
        switch (t.phase) {
            case TouchPhase::Began:
                es.PointerDown(t.position, id);
                break;
            case TouchPhase::Moved:
                es.PointerMove(t.position, id);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                es.PointerUp(t.position, id);
                break;
            case TouchPhase::Canceled:
                es.PointerUp(kNowhere, id);
                break;
        }
    }
    const Vector3 m3 = Input::mousePosition();
    const Vector2 mouse{m3.x, m3.y};
    if (mousePressed) {
        S().lastMouse = mouse;
    } else if (!S().lastMouse || !(*S().lastMouse == mouse)) {
        // Hover only once the mouse has really moved; a fresh start leaves it alone.
        if (S().lastMouse) es.PointerMove(mouse, -1);
        S().lastMouse = mouse;
    }
}

}  // namespace Platform::UI
