#pragma once
// The attendance milestone bar: the claims of the current 30-claim cycle and a gift box per
// milestone row.
#include <vector>

#include "game/progression/UIDailyAttendanceMilestoneItem.h"
#include "kit/ui/UISliderImage.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyAttendanceMilestone : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup();
    const std::vector<Platform::Handle<UIDailyAttendanceMilestoneItem>>& MilestoneList() const {
        return _milestoneList;
    }

private:
    Platform::Handle<Platform::UI::Text> _dayCount;
    Platform::Handle<Dask::UI::UISliderImage> _progressBar;
    std::vector<Platform::Handle<UIDailyAttendanceMilestoneItem>> _milestoneList;
};

}  // namespace Game::Progression
