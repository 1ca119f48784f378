#pragma once
// Turns touches (and the mouse, and the WASD and arrow keys) into the player's input. A drag is a
// floating stick that appears where the finger went down; a short press is a tap, cast through
// the camera onto the ground as a walk destination. It moves nothing itself: the player's states
// read its flags every frame.
//
// A press counts as a tap when the frame times summed over its moving frames (its first frame
// counts as one) are at most 0.1 s, so a press held still is still a tap however long it lasts.
#include <optional>

#include "game/level/characters/ControlType.h"
#include "game/ui/ControlType.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace Game::Level {

class Joystick : public Platform::MonoBehaviour {
public:
    static constexpr float _maxRadius = 85.0f;
    static constexpr const char* JOYSTICK_SETTING_KEY = "Joystick_Setting_Key";

    bool IsTouched = false;
    float Horizontal = 0;
    float Vertical = 0;
    bool IsRayCasted = false;
    bool IsNewRayCasted = false;
    Platform::RaycastHit RayCastHit;

    static ControlType JoystickType();
    static void SetJoystickType(ControlType type);
    // Reads the saved scheme, else the remote value, else both controls.
    static void InitJoystickType();
    // At the start of a level: a saved scheme applies at once; without one the remote value is
    // awaited (checked once a second) before it is read and saved, so a first run keeps the remote
    // choice rather than the built-in one.
    Platform::Async::Task<void> InitJoystickTypeWhenReady();

    // Keys held this frame (WASD or arrows), as a stick deflection; none when no key is held.
    static std::optional<Platform::Vector2> KeyDirection();

    // A press on the screen's own UI (not on a place's HUD in the world) is not the stick's.
    static bool IsOverScreenUI(Platform::Vector2 position);

    void ShowNavigationPointer(Platform::Vector3 position);
    void HideNavigationPointer();
    Platform::Vector2 BasePosition() const { return _basePosition; }

    // The touch handlers (the frame's first finger); public for tests and tools.
    void OnPointerDown(Platform::Vector2 position);
    void OnDrag(Platform::Vector2 position);
    void OnPointerUp(std::optional<Platform::Vector2> position);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    void Move(Platform::Vector2 position);
    void SpritesVisibility(bool value);
    // The control popup's choice takes effect at once, not on the next level.
    void OnControlTypeChanged(Game::UI::ControlType type);

    bool _showJoystick = false;
    Platform::Handle<Platform::GameObject> _background, _handle, _pointer;
    int _rayCastLayer = Platform::Physics::kGroundMask;
    Platform::Vector2 _touchPosition;
    // The touch of the drag in progress (the first finger), as the device last gave it.
    Platform::Touch _oneTouch;
    Platform::Vector2 _basePosition;
    float _holdDuration = 0;
    bool _pressed = false;
    bool _keysDriving = false;
    bool _listening = false;
    static inline ControlType _controlType = ControlType::Mix;
};

}  // namespace Game::Level
