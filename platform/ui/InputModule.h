#pragma once
// Carries the engine's pointer input to the UI each frame: touches that begin, move and end
// become the event system's down, move and up (so clicks and drags reach the controls under
// them), and a mouse moving with no button held updates hover. The left mouse button is the
// mouse pointer (-1); screen touches keep their finger ids.
namespace Platform::UI {

class InputModule {
public:
    // Runs Process once per frame from the frame loop (idempotent).
    static void Install();
    static void Uninstall();
    static bool installed();
    // Forwards this frame's input state (Input::touches, the mouse position) to EventSystem::current.
    static void Process();
    // Forgets the last mouse position (tests).
    static void Reset();
};

}  // namespace Platform::UI
