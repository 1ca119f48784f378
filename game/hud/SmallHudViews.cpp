/*
 * Registers the small HUD views and names their fields for the field visitor. While enabled, the
 * not-enough-cash view also turns its two button clicks into events for its mediator. The splash
 * view raises a shared flag when it is enabled and lowers it when it is disabled.
 */
#include "game/hud/SmallHudViews.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(LevelUpHudView);
REGISTER_COMPONENT(NotEnoughCashHudView);
REGISTER_COMPONENT(SettingsHudView);
REGISTER_COMPONENT(SplashScreenHudView);

void LevelUpHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CloseButton", CloseButton).Field("LevelText", LevelText).Field("RewardText", RewardText);
}

void NotEnoughCashHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CloseButton", CloseButton).Field("GetCashButton", GetCashButton);
}

void NotEnoughCashHudView::OnEnabled() {
    // Each button is checked on its own, so a view that lacks one still serves the other.
    if (auto* b = CloseButton.Get()) b->onClick.AddListener({this, &NotEnoughCashHudView::OnClose});
    if (auto* b = GetCashButton.Get()) b->onClick.AddListener({this, &NotEnoughCashHudView::OnAddCash});
}

void NotEnoughCashHudView::OnDisabled() {
    if (auto* b = CloseButton.Get()) b->onClick.RemoveListener({this, &NotEnoughCashHudView::OnClose});
    if (auto* b = GetCashButton.Get()) b->onClick.RemoveListener({this, &NotEnoughCashHudView::OnAddCash});
}

void SettingsHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CloseButton", CloseButton);
}

void SplashScreenHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Icon", Icon)
        .Field("FillBarImage", FillBarImage)
        .Field("AppVersionText", AppVersionText)
        .Field("PreLoadCover", PreLoadCover);
}

void SplashScreenHudView::OnEnabled() {
    // The flag is static: it can be read without a view at hand, and the latest enable, disable or
    // SetIsSplashScreenOn decides its value.
    _isSplashScreenOn = true;
    if (auto* cover = PreLoadCover.Get()) cover->SetActive(false);
    if (auto* text = AppVersionText.Get()) text->SetText(Platform::Application::version());
}

void SplashScreenHudView::OnDisabled() {
    _isSplashScreenOn = false;
    if (auto* cover = PreLoadCover.Get()) cover->SetActive(false);
}

}  // namespace Game::UI
