#pragma once
// The UI framework's entry points that the account and backend code needs: the error alert, the
// framework message box and the full-screen input-blocking panel. The windowed UI installs its
// presenters; without one (headless) an alert is only logged and a message box closes at once.
#include <functional>
#include <string>

namespace Dask::UI {

enum class MessageBoxType { OK = 0, YesNo = 1 };

struct MessageBoxRequest {
    MessageBoxType Type = MessageBoxType::OK;
    std::string Title;
    std::string Body;
    // Called once when the box closes, whatever button closed it.
    std::function<void()> OnClosed;
};

class UIManager {
public:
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
