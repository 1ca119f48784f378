#pragma once
// Dialogs as a test sees them: alerts go to the test's handler instead of the screen; message
// boxes go to the test's handler, or to the UI manager's own message box when it gives none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/UIManager.h"

namespace TestDoubles {

class RecordingDialogs final : public Dask::UI::IDialogs {
public:
    std::function<void(const std::string&)> onAlert = [](const std::string&) {};
    std::function<void(Dask::UI::MessageBoxRequest)> onMessageBox;

    void ShowAlert(const std::string& text, Dask::UI::AlertType) override { onAlert(text); }
    void ShowMessageBox(Dask::UI::MessageBoxRequest request) override {
        if (onMessageBox)
            onMessageBox(std::move(request));
        else
            Dask::UI::UIManagerDialogs().ShowMessageBox(std::move(request));
    }
    std::string_view ImplementationName() const override { return "RecordingDialogs"; }
};

// Wires the UI manager's dialogs to put every alert's text into `alerts` (which must outlive the
// wiring: reset the seams before it goes).
inline std::shared_ptr<RecordingDialogs> RecordAlerts(std::vector<std::string>& alerts) {
    auto dialogs = std::make_shared<RecordingDialogs>();
    dialogs->onAlert = [&alerts](const std::string& text) { alerts.push_back(text); };
    Dask::UI::UIManager::Dialogs.Set(dialogs);
    return dialogs;
}

}  // namespace TestDoubles
