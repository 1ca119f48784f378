#pragma once
// The game screen's attendance button: shown once attendance is open, with a dot while today's
// reward waits (its tap is the game screen's OnClickDailyAttendance). It sits
// on an object that stays active, so it can show and hide the button it points at.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Platform {
class GameObject;
}

namespace Game::Progression {

class UIDailyAttendanceButton : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    Platform::GameObject* Button() const { return _button.Get(); }
    Platform::GameObject* Badge() const { return _badge.Get(); }

private:
    Platform::Handle<Platform::GameObject> _button;
    Platform::Handle<Platform::GameObject> _badge;
};

}  // namespace Game::Progression
