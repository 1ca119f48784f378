#pragma once
// One gift box of the attendance milestone bar. While a claim runs, the box whose milestone the
// claim reaches records it as paid and adds its rewards to the manager's list (never doubled).
#include "game/progression/DailyAttendanceManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyAttendanceMilestoneItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // No record (more boxes than milestone rows) hides the box.
    void Setup(DailyAttendanceManager::MilestoneRecord* record);
    void ClaimMilestone(DailyAttendanceManager* sender);

    const DailyAttendanceManager::MilestoneRecord* Record() const { return _record; }
    bool IsClaimedLook() const;

private:
    Platform::Handle<Platform::GameObject> _giftbox, _giftboxClaimed;
    Platform::Handle<Platform::UI::Text> _textMilestone;
    DailyAttendanceManager::MilestoneRecord* _record = nullptr;
    Platform::Handle<DailyAttendanceManager> _subscribedTo;
};

}  // namespace Game::Progression
