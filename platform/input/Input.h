#pragma once
// Touches, mouse and keys as the game reads them. Positions are in screen pixels of the logical
// screen (Screen::width() x Screen::height()), origin at the bottom-left, y up.
//
// A window backend (or a test, or an input script) feeds raw events between frames; BeginFrame
// turns them into this frame's state. A press and release inside one frame still shows as a
// Began touch this frame and an Ended one the next, so quick taps are never lost.
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 rawPosition;    // where the touch began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 97,
    C = 99,
    D = 100,
    S = 115,
    W = 119,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Mouse0 = 323
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down. The left mouse button is
    // finger 0; screen touches take the smallest free id from 1.
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch (logged) when out of range
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Feeding side (backends, input scripts, tests). Positions are logical screen pixels, y up.
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedFingerDown(long long fingerKey, Vector2 position);
    static void FeedFingerMove(long long fingerKey, Vector2 position);
    static void FeedFingerUp(long long fingerKey, Vector2 position);
    static void FeedKey(KeyCode key, bool down);
    // Every touch ends (the window lost focus): they read Canceled next frame.
    static void CancelAllTouches();
    // Builds this frame's state from what was fed since the last call.
    static void BeginFrame();
    static void ResetForTests();
};

}  // namespace Platform
