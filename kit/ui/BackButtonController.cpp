/*
 * Polls for the Escape key each frame and hands it to the top visible popup, or shows a quit
 * question when there is none. Quitting itself goes through the Quit seam, so it can be exchanged
 * without touching the key handling.
 */
#include "kit/ui/BackButtonController.h"

#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopup.h"
#include "platform/engine/Application.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/input/Input.h"

namespace Dask::UI {

REGISTER_COMPONENT(BackButtonController);

void ApplicationQuit::Quit() {
    Platform::Application::Quit();
}

void BackButtonController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CanBack", CanBack);
}

void BackButtonController::Update() {
    if (CanBack && Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) HandleBack();
}

// False means that no popup took the key, and that the quit question has been requested instead.
bool BackButtonController::HandleBack() {
    if (HandleEscToHidePopup()) return true;
    HandleEscToQuitGame();
    return false;
}

bool BackButtonController::HandleEscToHidePopup() {
    auto* top = UIManager::GetTopVisiblePopup();
    if (!top) return false;
    // The popup decides what a back click does; the key counts as handled either way.
    top->OnBackClick();
    return true;
}

void BackButtonController::HandleEscToQuitGame() {
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    UIManager::ShowMessage(TextLocalizer::GetString("txtQuitGame", LocalizationCategory::NONE),
                           TextLocalizer::GetString("txtAskQuit", LocalizationCategory::NONE),
                           UIMessageBox::MessageBoxType::OK_Cancel,
                           [](UIMessageBox::MessageBoxAction action) {
                               // Any answer other than Accept leaves the game running.
                               if (action == UIMessageBox::MessageBoxAction::Accept) Quit->Quit();
                               return true;
                           });
}

}  // namespace Dask::UI
