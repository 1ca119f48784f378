/*
 * Turns a tapped star into a rating and acts on it when the rate button is pressed. OnRateSelected
 * keeps _rate and the filled stars in step; OnClickRate marks the player as rated, then arms
 * _reviewOnHiding or opens the feedback popup, and hides this one. OnHiding consumes the armed
 * flag, so a popup closed without the rate button asks for no review.
 */
#include "game/ui/UIRateUsController.h"

#include <algorithm>

#include "game/hud/RateUsManager.h"
#include "game/ui/UIRateUsFeedbackController.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace Game::UI {

REGISTER_COMPONENT(UIRateUsController);

void UIRateUsController::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_uiZoToggleGroup", _uiZoToggleGroup)
        .Field("_uiZoToggleList", _uiZoToggleList)
        .Field("_btnRate", _btnRate);
}

void UIRateUsController::OnInit() {
    UIPopupOrl::OnInit();
    for (auto& star : _uiZoToggleList)
        if (auto* t = star.Get()) t->SetVisible(true);
    // Matches the stars filled just above, so confirming without touching a star counts as five.
    // OnShowing does not reset it: a popup kept between showings keeps the last choice.
    _rate = 5;
    Platform::Handle<UIRateUsController> self(this);
    // Each star's button is the parent of its filled part.
    for (auto& star : _uiZoToggleList) {
        // A star with an empty handle, no parent or no button on the parent is skipped; the others
        // still work.
        auto* t = star.Get();
        auto* parent = t ? t->transform()->parent() : nullptr;
        auto* button = parent ? parent->gameObject()->GetComponent<Platform::UI::Button>() : nullptr;
        if (!button) continue;
        // The listener holds handles rather than raw pointers, so a tap that comes after the popup
        // is gone does nothing.
        button->onClick.AddListener([self, toggle = star] {
            if (auto* popup = self.Get()) popup->OnRateSelected(toggle.Get());
        });
    }
    if (auto* b = _btnRate.Get())
        b->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->OnClickRate();
        });
}

void UIRateUsController::OnShowing() {
    UIPopupOrl::OnShowing();
    // A request armed in an earlier showing must not carry over into this one.
    _reviewOnHiding = false;
}

void UIRateUsController::OnRateSelected(Dask::UI::UIZoToggle* toggle) {
    auto it = std::find_if(_uiZoToggleList.begin(), _uiZoToggleList.end(),
                           [toggle](const auto& h) { return h.Get() == toggle; });
    if (it == _uiZoToggleList.end()) return;
    // The toggle's place in the list is the rating: index 2 gives 3, and the loop below fills
    // indices 0 to 2 and empties the rest.
    _rate = static_cast<int>(it - _uiZoToggleList.begin()) + 1;
    for (std::size_t i = 0; i < _uiZoToggleList.size(); ++i)
        if (auto* t = _uiZoToggleList[i].Get()) t->SetVisible(static_cast<int>(i) < _rate);
}

void UIRateUsController::OnClickRate() {
    // Set before the branch, so a low score counts as rated just as five stars do.
    if (RateUsManager::IsInstanceValid()) RateUsManager::Instance()->SetIsRated(true);
    if (_rate == 5) {
        // Must be set before the Hide call below, because OnHiding reads it.
        _reviewOnHiding = true;
    } else {
        auto param = std::make_shared<UIRateUsFeedbackController::Param>();
        param->Rate = _rate;
        // The two callbacks capture nothing of this popup, which is hidden while the feedback
        // popup is in use; they look the manager up at each call.
        param->OnShownCallback = [] {
            if (RateUsManager::IsInstanceValid()) RateUsManager::Instance()->SetIsFormOpened(true);
        };
        param->OnClosedCallback = [] {
            if (RateUsManager::IsInstanceValid()) RateUsManager::Instance()->SetIsFormOpened(false);
        };
        Dask::UI::UIManager::ShowPopup("RateUsFeedback", param);
    }
    Hide(false);
}

void UIRateUsController::OnHiding() {
    UIPopupOrl::OnHiding();
    if (!_reviewOnHiding) return;
    // Cleared before the call, so one confirmation asks for one review even if OnHiding runs
    // again.
    _reviewOnHiding = false;
    if (RateUsManager::IsInstanceValid()) RateUsManager::Instance()->RateAndReview();
}

}  // namespace Game::UI
