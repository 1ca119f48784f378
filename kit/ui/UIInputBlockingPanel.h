#pragma once
// A full-screen blocker laid over the interface while the game waits (a backend answer, a
// sign-in, an animation), optionally with a loading icon. It takes itself away after
// _autoHideTime seconds at the latest, so an answer that never comes cannot lock the game; every
// Show restarts that count, and one Hide ends any number of Shows.
//
// Callers use the static Show/Hide; the scene's panel (when there is one) draws it and runs the
// count.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Dask::UI {

class UIInputBlockingPanel : public Dask::Utils::ManualSingletonMono<UIInputBlockingPanel> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // A later Show without the icon leaves a shown icon on.
    static void Show(bool showLoadingIcon);
    static void Hide();
    static bool IsShowing() { return _showing; }
    static bool IsShowingLoadingIcon() { return _showing && _loadingIcon; }
    static void ResetForTests();

    void SetParts(Platform::GameObject* blocking, Platform::GameObject* loadingIcon);

private:
    void Apply();
    Platform::Async::Routine AutoHide();

    Platform::Handle<Platform::GameObject> _imgBlocking;
    Platform::Handle<Platform::GameObject> _objLoadingIcon;
    float _autoHideTime = 7;
    Platform::Async::Coroutine _crtAutoHide;

    static inline bool _showing = false;
    static inline bool _loadingIcon = false;
};

}  // namespace Dask::UI
