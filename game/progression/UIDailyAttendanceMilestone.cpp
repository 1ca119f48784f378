/*
 * Draws the manager's milestone count as a bar and a number, and gives each gift box the milestone
 * record at its own index.
 */
#include "game/progression/UIDailyAttendanceMilestone.h"

#include <string>

#include "game/core/config/OrlDefine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendanceMilestone);

void UIDailyAttendanceMilestone::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_dayCount", _dayCount)
        .Field("_progressBar", _progressBar)
        .Field("_milestoneList", _milestoneList);
}

void UIDailyAttendanceMilestone::Setup() {
    auto* manager = DailyAttendanceManager::Find();
    const int count = manager ? manager->DailyAttendanceMilestone() : 0;
    constexpr int cycle = Orl::OrlDefine::DailyAttendanceMilestoneMax;
    // The clamp keeps the bar at full if the count passes the cycle, and the cast avoids integer
    // division: with a cycle of 30, 12 claims give 0.4.
    if (auto* bar = _progressBar.Get()) bar->SetValue(static_cast<float>(std::min(count, cycle)) / cycle);
    if (auto* t = _dayCount.Get()) t->SetText(std::to_string(count));
    for (std::size_t i = 0; i < _milestoneList.size(); ++i)
        if (auto* box = _milestoneList[i].Get())
            box->Setup(DailyAttendanceManager::GetMilstone(static_cast<int>(i)));
}

}  // namespace Game::Progression
