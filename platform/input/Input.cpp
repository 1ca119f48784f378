/*
 * Keeps raw input in one process-wide state and turns it into per-frame answers. The Feed calls
 * change pointers, held buttons and the mouse position at once, while touches and the down and up
 * sets change in BeginFrame, so that all readers within a frame see the same presses and releases.
 * BeginFrame should run once a frame, after feeding and before the game reads. Nothing is locked,
 * so feeding and reading belong on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Stands for the mouse among the finger keys. The finger feeds ignore this value, so a finger
// cannot move or release the mouse's touch.
constexpr long long kMouseKey = -1;

// Two entries may share a key when a finger lifts and lands again before the old one is dropped,
// but at most one of them is unreleased.
struct Pointer {
    long long key = 0;
    int fingerId = 0;
    Vector2 position;
    Vector2 lastFramePosition;
    Vector2 start;
    bool released = false;  // up since it was fed
    bool canceled = false;
    bool reported = false;  // Began has been handed out
    bool finished = false;  // Ended has been handed out; dropped next frame
};

// An edge is recorded only when held really changes, so key repeat adds no second press and a
// stray release is ignored. A tap between two frames shows in both downFrame and upFrame, though
// held no longer has it.
struct ButtonState {
    std::set<int> held, pressed, releasedSince, downFrame, upFrame;
    void Feed(int code, bool down) {
        if (down) {
            if (held.insert(code).second) pressed.insert(code);
        } else if (held.erase(code)) {
            releasedSince.insert(code);
        }
    }
    void Frame() {
        downFrame = std::move(pressed);
        upFrame = std::move(releasedSince);
        // A moved-from set is valid but not sure to be empty, so both are cleared explicitly.
        pressed.clear();
        releasedSince.clear();
    }
};

struct InputState {
    std::vector<Pointer> pointers;  // in the order they went down
    std::vector<Touch> touches;
    ButtonState mouse, keys;
    Vector2 mousePosition;
    bool multiTouch = true;
};
InputState& S() {
    static InputState s;
    return s;
}

// Skips released entries, so a finger that lands again starts a new touch. The result points into
// the vector and holds only until a pointer is added or erased.
Pointer* FindLive(long long key) {
    for (auto& p : S().pointers)
        if (p.key == key && !p.released) return &p;
    return nullptr;
}

// A lifted finger keeps its id until its last phase is handed out: with 1 lifted but not yet
// finished and 2 held, a new finger gets 3.
int FreeFingerId() {
    for (int id = 1;; ++id) {
        bool used = std::any_of(S().pointers.begin(), S().pointers.end(),
                                [&](const Pointer& p) { return p.fingerId == id && !p.finished; });
        if (!used) return id;
    }
}

void Down(long long key, int fingerId, Vector2 pos) {
    if (FindLive(key)) return;  // a repeated press of a held pointer is not a new touch
    Pointer p;
    p.key = key;
    p.fingerId = fingerId;
    p.position = p.lastFramePosition = p.start = pos;
    S().pointers.push_back(p);
}
void Move(long long key, Vector2 pos) {
    if (Pointer* p = FindLive(key)) p->position = pos;
}
void Up(long long key, Vector2 pos) {
    if (Pointer* p = FindLive(key)) {
        p->position = pos;
        p->released = true;
    }
}
}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of bounds (" +
                        std::to_string(touchCount()) + " touches)");
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    // BeginFrame rewrites this vector, so copy a touch to keep it beyond the frame.
    return S().touches;
}
bool Input::touchSupported() {
    return true;
}
bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

Vector3 Input::mousePosition() {
    return {S().mousePosition.x, S().mousePosition.y, 0};
}
bool Input::GetMouseButton(int button) {
    return S().mouse.held.count(button) > 0;
}
bool Input::GetMouseButtonDown(int button) {
    return S().mouse.downFrame.count(button) > 0;
}
bool Input::GetMouseButtonUp(int button) {
    return S().mouse.upFrame.count(button) > 0;
}
bool Input::anyKey() {
    return !S().keys.held.empty() || !S().mouse.held.empty();
}
bool Input::GetKey(KeyCode key) {
    return S().keys.held.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keys.downFrame.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keys.upFrame.count(static_cast<int>(key)) > 0;
}

void Input::FeedMouseMove(Vector2 position) {
    S().mousePosition = position;
    Move(kMouseKey, position);
}
void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    S().mousePosition = position;
    S().mouse.Feed(button, down);
    if (button != 0) return;
    if (down)
        Down(kMouseKey, 0, position);
    else
        Up(kMouseKey, position);
}
void Input::FeedFingerDown(long long fingerKey, Vector2 position) {
    if (fingerKey == kMouseKey) return;
    // With multi-touch off, a second finger is dropped whole: its later moves and lift find no
    // pointer. The mouse does not count as a finger here.
    if (!S().multiTouch) {
        bool anyLive = std::any_of(S().pointers.begin(), S().pointers.end(),
                                   [](const Pointer& p) { return p.key != kMouseKey && !p.released; });
        if (anyLive) return;
    }
    Down(fingerKey, FreeFingerId(), position);
}
void Input::FeedFingerMove(long long fingerKey, Vector2 position) {
    if (fingerKey != kMouseKey) Move(fingerKey, position);
}
void Input::FeedFingerUp(long long fingerKey, Vector2 position) {
    if (fingerKey != kMouseKey) Up(fingerKey, position);
}
void Input::FeedKey(KeyCode key, bool down) {
    S().keys.Feed(static_cast<int>(key), down);
}

void Input::CancelAllTouches() {
    // A pointer not yet reported still reads Began in the next frame and Canceled in the one
    // after.
    for (auto& p : S().pointers)
        if (!p.released) {
            p.released = true;
            p.canceled = true;
        }
    // Buttons held across a focus loss would otherwise stay down for ever.
    for (int b : std::set<int>(S().mouse.held)) S().mouse.Feed(b, false);
    // Both loops walk a copy because Feed erases from held. Going through Feed also makes these
    // releases show as up in the next frame.
    for (int k : std::set<int>(S().keys.held)) S().keys.Feed(k, false);
}

void Input::BeginFrame() {
    auto& s = S();
    std::erase_if(s.pointers, [](const Pointer& p) { return p.finished; });
    s.touches.clear();
    for (auto& p : s.pointers) {
        Touch t;
        t.fingerId = p.fingerId;
        t.position = p.position;
        t.rawPosition = p.start;
        if (!p.reported) {
            // A touch that began and ended within one frame reports Began now, Ended next frame.
            p.reported = true;
            t.phase = TouchPhase::Began;
            // A touch already lifted is shown at its start, so its travel is not lost: down at
            // (10,10) and up at (14,10) within one frame gives Began at (10,10), then Ended at
            // (14,10) with a delta of (4,0).
            t.position = p.released ? p.start : p.position;
            t.deltaPosition = {};
            p.lastFramePosition = t.position;
        } else {
            t.deltaPosition = p.position - p.lastFramePosition;
            if (p.released) {
                t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                p.finished = true;
            } else {
                t.phase = t.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            }
            p.lastFramePosition = p.position;
        }
        s.touches.push_back(t);
    }
    s.mouse.Frame();
    s.keys.Frame();
}

void Input::ResetForTests() {
    // Multi-touch comes back on whatever a test had set, and events fed but not yet framed are
    // discarded.
    bool multi = true;
    S() = InputState{};
    S().multiTouch = multi;
}

}  // namespace Platform
