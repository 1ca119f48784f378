#include "game/progression/UIDailyAttendanceButton.h"

#include "game/progression/DailyAttendanceManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendanceButton);

void UIDailyAttendanceButton::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_button", _button).Field("_badge", _badge);
}

void UIDailyAttendanceButton::Update() {
    // The unlock can come at any progress step and the claim from the popup: read them each frame
    // rather than follow every road that changes them.
    const auto* manager = DailyAttendanceManager::Find();
    const bool open = manager && manager->IsUnlocked();
    if (auto* button = _button.Get(); button && button->activeSelf() != open) button->SetActive(open);
    const bool waiting = open && !manager->DailyAttendanceRewardClaimed();
    if (auto* badge = _badge.Get(); badge && badge->activeSelf() != waiting) badge->SetActive(waiting);
}

}  // namespace Game::Progression
