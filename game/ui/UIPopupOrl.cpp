/*
 * Counts the open popups that narrow the world camera, restores the view when the last of them
 * goes, and places tutorial markers for popups that guide a step. OnShown takes a share of the
 * static counter, and OnHiding or OnDestroy gives it back; _narrowedWorld records whether this
 * popup holds a share. A derived popup that overrides the show and hide hooks must call the base
 * version, or the counter and the camera go out of step.
 */
#include "game/ui/UIPopupOrl.h"

#include "game/hud/TutorialCtl.h"
#include "game/services/AdsManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace Game::UI {

REGISTER_COMPONENT(UIPopupOrl);

void UIPopupOrl::VisitFields(Platform::FieldVisitor& v) {
    UIPopup::VisitFields(v);
    v.Field("_showInterOnHiding", _showInterOnHiding).Field("_hideWorld", _hideWorld);
}

UIPopupOrl::PopupTutName UIPopupOrl::TutStageOf(const Dask::UI::UIPopupParamPtr& p) {
    // dynamic_cast of a null pointer gives null, so a missing parameter and one of another type
    // take the same path to None.
    auto* param = dynamic_cast<const TutStageParam*>(p.get());
    return param ? param->TutStage : PopupTutName::None;
}

void UIPopupOrl::HideTutStages(const std::vector<PopupTutStage>& stages, Platform::GameObject* blocker) {
    if (blocker) blocker->SetActive(false);
    for (const auto& stage : stages)
        if (auto* marker = stage.placeHolder.Get()) marker->SetActive(false);
}

bool UIPopupOrl::ShowTutStage(const std::vector<PopupTutStage>& stages, Platform::GameObject* blocker,
                              PopupTutName stage) {
    // Clearing first keeps an earlier stage's marker from staying beside the new one, and leaves
    // everything off for None.
    HideTutStages(stages, blocker);
    if (stage == PopupTutName::None) return false;
    bool shown = false;
    // The loop does not stop at the first match, so several entries with the same name all show.
    for (const auto& s : stages) {
        if (s.name != stage) continue;
        if (blocker) blocker->SetActive(true);
        if (auto* marker = s.placeHolder.Get()) {
            marker->SetActive(true);
            marker->transform()->SetPosition(s.tapPosition);
            shown = true;
        }
    }
    return shown;
}

void UIPopupOrl::SetWorldFieldOfView(float degrees) {
    // Callers change the counter before they come here, so the counting stays right even when
    // there is no camera to adjust.
    if (!TutorialCtl::IsInstanceValid()) return;
    auto* controller = TutorialCtl::Instance()->CameraController();
    if (!controller) return;
    if (auto* camera = controller->Camera()) camera->SetFieldOfView(degrees);
}

void UIPopupOrl::OnShowing() {
    UIPopup::OnShowing();
}

void UIPopupOrl::OnShown() {
    UIPopup::OnShown();
    // The flag makes a repeated OnShown count once. With two such popups the counter goes 1, 2;
    // hiding one leaves 1 and the view stays at 10, hiding the other gives 0 and the view returns
    // to 70.
    if (_hideWorld && !_narrowedWorld) {
        _narrowedWorld = true;
        ++_openHideWorld;
        SetWorldFieldOfView(HIDE_WORLD_FOV);
    }
}

void UIPopupOrl::OnHiding() {
    UIPopup::OnHiding();
    if (!_hideWorld) return;
    // A popup that hides before it was fully shown holds no share, so it must not take one from
    // another popup.
    if (_narrowedWorld) {
        _narrowedWorld = false;
        --_openHideWorld;
    }
    // Another hide-world popup still open keeps the world narrowed.
    if (_openHideWorld <= 0) {
        // ResetForTests can zero the counter while a popup still holds its share; the later
        // decrement gives -1, which this brings back to 0.
        _openHideWorld = 0;
        SetWorldFieldOfView(WORLD_FOV);
    }
}

void UIPopupOrl::OnHidden() {
    UIPopup::OnHidden();
    if (_showInterOnHiding) Platform::Async::Forget(AskInterstitialLater());
}

void UIPopupOrl::OnDestroy() {
    // Covers a popup destroyed while open. After a normal hide the flag is already false, so the
    // share is not given back twice.
    if (_narrowedWorld) {
        _narrowedWorld = false;
        if (--_openHideWorld <= 0) {
            _openHideWorld = 0;
            SetWorldFieldOfView(WORLD_FOV);
        }
    }
}

Platform::Async::Task<void> UIPopupOrl::AskInterstitialLater() {
    co_await Platform::Async::Delay(500);
    // The manager is looked up after the wait, as it may have gone in that half second. No member
    // of the popup is read here, so the popup may be gone too.
    if (Game::Services::AdsManager::IsInstanceValid())
        Game::Services::AdsManager::Instance()->ShowInterBreakTime("Dong Popup", 0);
}

}  // namespace Game::UI
