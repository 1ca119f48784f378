#pragma once
// The UI framework's scene-placed manager: the camera that renders the UI canvas (the kit's
// widgets turn screen points into world points with it), and the entry points the account and
// backend code needs: the error alert, the message box and the full-screen input blocker. The
// windowed UI installs presenters; without one (headless) an alert is only logged and a message
// box closes at once.
#include <functional>
#include <string>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"

namespace Dask::UI {

enum class MessageBoxType { OK = 0, YesNo = 1 };

struct MessageBoxRequest {
    MessageBoxType Type = MessageBoxType::OK;
    std::string Title;
    std::string Body;
    // Called once when the box closes, whatever button closed it.
    std::function<void()> OnClosed;
};

class UIManager : public Dask::Utils::ManualSingletonMono<UIManager> {
public:
    Platform::Handle<Platform::Camera> UICamera;

    void VisitFields(Platform::FieldVisitor& v) override;

    // The UI camera of the live manager; none without a manager or camera (an overlay canvas,
    // whose world units are screen pixels).
    static Platform::Camera* CurrentUICamera();
    // Screen pixels to a world point at depth 0 and back, through the UI camera.
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint);
    static Platform::Vector2 WorldToScreen(Platform::Vector3 worldPoint);

    // Logs the alert's text (it never carries a secret) and shows it when a presenter is set.
    static void ShowAlertMessage(const std::string& text);
    static void ShowMessageBox(MessageBoxRequest request);

    static inline std::function<void(const std::string&)> AlertPresenter;
    static inline std::function<void(MessageBoxRequest)> MessageBoxPresenter;

    static void ResetForTests();
};

class UIInputBlockingPanel {
public:
    static void Show(bool withLoadingIcon);
    static void Hide();
    static bool IsShowing() { return _showing; }
    static bool IsShowingLoadingIcon() { return _showing && _loadingIcon; }
    static void ResetForTests();

private:
    static inline bool _showing = false;
    static inline bool _loadingIcon = false;
};

}  // namespace Dask::UI
