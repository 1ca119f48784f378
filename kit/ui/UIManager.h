#pragma once
// The UI's scene-placed facade: the camera that renders the UI canvas, and the one way every
// popup, message box and alert is opened. Alerts and message boxes go through its dialogs seam,
// whose implementation is the popup manager and the alert manager found under the live UI
// manager; without them (a scene without a UI root) an alert is dropped and a message box closes
// at once with an error logged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "kit/ui/AlertType.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIMessageBox.h"
#include "kit/ui/UIPopupParam.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"

namespace Dask::UI {

class UIAlertManager;
class UIPopup;
class UIPopupManager;

// The account code's message boxes: a plain OK box, or a Yes/No question.
enum class MessageBoxType { OK = 0, YesNo = 1 };

struct MessageBoxRequest {
    MessageBoxType Type = MessageBoxType::OK;
    std::string Title;
    std::string Body;
    // Called once when the box closes, whatever closed it (a button, the overlay, the back key).
    std::function<void()> OnClosed;
};

// Who shows the alerts and message boxes the facade is asked for.
class IDialogs : public Dask::Core::SeamImplementation {
public:
    virtual void ShowAlert(const std::string& text, AlertType type) = 0;
    virtual void ShowMessageBox(MessageBoxRequest request) = 0;
};

// The UI manager's own dialogs: the alert manager and the "MessageBox" popup of the live manager.
class UIManagerDialogs final : public IDialogs {
public:
    void ShowAlert(const std::string& text, AlertType type) override;
    void ShowMessageBox(MessageBoxRequest request) override;
    std::string_view ImplementationName() const override { return "UIManagerDialogs"; }
};

class UIManager : public Dask::Utils::ManualSingletonMono<UIManager> {
public:
    Platform::Handle<Platform::Camera> UICamera;
    bool showDebugLog = false;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    // The UI camera of the live manager; none without a manager or camera (an overlay canvas,
    // whose world units are screen pixels).
    static Platform::Camera* CurrentUICamera();
    // Screen pixels to a world point at depth 0 and back, through the UI camera.
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint);
    static Platform::Vector2 WorldToScreen(Platform::Vector3 worldPoint);

    // False, with the error logged, when the popup cannot be opened (no manager, an unknown
    // name, a broken template); the game goes on.
    static bool ShowPopup(const std::string& popupName, UIPopupParamPtr param = nullptr);
    static void HidePopup(const std::string& popupName, bool instantHide = false);
    static Platform::Async::Task<void> ShowPopupWaitToHide(const std::string& popupName,
                                                           UIPopupParamPtr param = nullptr);
    static void HideAllPopups();
    static void DestroyAllPopups();
    static UIPopup* GetTopVisiblePopup();
    static UIPopup* GetVisiblePopup(const std::string& popupName);
    static bool HasPopupInDatabase(const std::string& popupName);
    static void ShowMessage(const std::string& title, const std::string& message,
                            UIMessageBox::MessageBoxType type, UIMessageBox::OnMessageBoxAction callback);
    // Logs the alert's text (it never carries a secret) and shows it.
    static void ShowAlertMessage(const std::string& text, AlertType type = AlertType::Normal);
    static void ShowMessageBox(MessageBoxRequest request);
    static void DebugLog(const std::string&, const void* = nullptr) {}

    UIPopup* GetPopup(const std::string& popupName) const;
    bool HasVisiblePopup() const;
    UIPopupManager* PopupManager() const { return _popupManager.Get(); }
    // The popup manager's show and hide events. A subscriber reads the current handler, chains its
    // own after it and writes the pair back, so every subscriber hears each event; empty when the
    // manager is gone, and a write then goes nowhere.
    using PopupEvent = std::function<void(const std::string&)>;
    PopupEvent OnManagerShowPopup() const;
    void OnManagerShowPopup(PopupEvent handler);
    PopupEvent OnManagerHidePopup() const;
    void OnManagerHidePopup(PopupEvent handler);
    UIAlertManager* AlertManager() const { return _alertManager.Get(); }

    // The UI manager's own dialogs until wired, and in the game; tests stand in for the player
    // here.
    static inline Dask::Core::Seam<IDialogs> Dialogs{"UIManager::Dialogs",
                                                     [] { return std::make_shared<UIManagerDialogs>(); }};

    static void ResetForTests();

private:
    friend class UIManagerDialogs;
    static UIPopupManager* LivePopupManager();
    Platform::Handle<UIAlertManager> _alertManager;
    Platform::Handle<UIPopupManager> _popupManager;
};

}  // namespace Dask::UI
