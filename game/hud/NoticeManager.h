#pragma once
// Stand-in for the notices (red dots): none yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::UI {

class NoticeManager : public Dask::Utils::ManualSingletonMono<NoticeManager> {
public:
    void Init() {}
};

}  // namespace Game::UI
