#pragma once
// The device's back key (Escape): closes the top popup, or, with no popup open, asks whether to
// quit.
#include <memory>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Dask::UI {

// How the game quits once the player said yes.
class IGameQuit : public Dask::Core::SeamImplementation {
public:
    virtual void Quit() = 0;
};

// The application's own quit: the frame loop ends after this frame.
class ApplicationQuit final : public IGameQuit {
public:
    void Quit() override;
    std::string_view ImplementationName() const override { return "ApplicationQuit"; }
};

class BackButtonController : public Dask::Utils::ManualSingletonMono<BackButtonController> {
public:
    bool CanBack = true;
    static inline Dask::Core::Seam<IGameQuit> Quit{"BackButtonController::Quit",
                                                   [] { return std::make_shared<ApplicationQuit>(); }};

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;
    // The back key's work, also for tests: true when a popup took it.
    bool HandleBack();
    bool HandleEscToHidePopup();
    void HandleEscToQuitGame();
};

}  // namespace Dask::UI
