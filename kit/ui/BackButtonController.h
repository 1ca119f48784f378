#pragma once
// The device's back key (Escape): closes the top popup, or, with no popup open, asks whether to
// quit.
#include <functional>

#include "kit/utils/ManualSingletonMono.h"

namespace Dask::UI {

class BackButtonController : public Dask::Utils::ManualSingletonMono<BackButtonController> {
public:
    bool CanBack = true;
    // How the game quits; the application's quit when not set.
    static inline std::function<void()> QuitApplication;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;
    // The back key's work, also for tests: true when a popup took it.
    bool HandleBack();
    bool HandleEscToHidePopup();
    void HandleEscToQuitGame();
};

}  // namespace Dask::UI
