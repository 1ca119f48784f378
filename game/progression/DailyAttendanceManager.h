#pragma once
// Stand-in for daily attendance: never due.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

class DailyAttendanceManager : public Dask::Utils::ManualSingletonMono<DailyAttendanceManager> {
public:
    void Initialize() {}
    void ShowDailyAttendance() {}
};

}  // namespace Game::Progression
