#pragma once
// Stand-in for the backend profile manager: asks for no event configuration yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Brisko::PlayFab {

class PlayFabManager : public Dask::Utils::ManualSingletonMono<PlayFabManager> {
public:
    void GetEventConfig() {}
};

}  // namespace Brisko::PlayFab
