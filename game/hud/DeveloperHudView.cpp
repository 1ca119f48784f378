/*
 * Holds the panel's widgets and turns their input into two numbers and two events. A slider change
 * updates only its number and label; a release raises SAVE, whose listener reads both numbers, and
 * a submitted command raises EXECUTE_CHEAT_CODE with the field's text. Loading a value runs the
 * same change handlers as dragging, so number and label move together. The widget handles may be
 * empty and are tested before use.
 */
#include "game/hud/DeveloperHudView.h"

#ifdef MOORVALE_DEVELOPER_BUILD
#include <string>

#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(DeveloperHudView);

namespace {
// Shared by both sliders. Slider and labels are handled separately, so a layout that lacks one of
// them still gets the others set.
void SetLimits(Platform::UI::Slider* slider, Platform::UI::Text* minText, Platform::UI::Text* maxText,
               int min, int max) {
    if (slider) {
        slider->SetMinValue(static_cast<float>(min));
        slider->SetMaxValue(static_cast<float>(max));
    }
    if (minText) minText->SetText(std::to_string(min));
    if (maxText) maxText->SetText(std::to_string(max));
}
}  // namespace

void DeveloperHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CloseButton", CloseButton).Field("AddCashButton", AddCashButton);
    v.Field("CheatQuestButton", CheatQuestButton).Field("LoadGameplayButton", LoadGameplayButton);
    v.Field("ResetButton", ResetButton).Field("ClearSyncDataButton", ClearSyncDataButton);
    v.Field("ProgressText", ProgressText).Field("ProgressMinText", ProgressMinText);
    v.Field("ProgressMaxText", ProgressMaxText).Field("ProgressSlider", ProgressSlider);
    v.Field("LvlText", LvlText).Field("LvlMinText", LvlMinText).Field("LvlMaxText", LvlMaxText);
    v.Field("LvlSlider", LvlSlider).Field("CheatCodeField", CheatCodeField);
}

void DeveloperHudView::SetProgressSliderLimits(int min, int max) {
    SetLimits(ProgressSlider.Get(), ProgressMinText.Get(), ProgressMaxText.Get(), min, max);
}

void DeveloperHudView::SetLvlSliderLimits(int min, int max) {
    SetLimits(LvlSlider.Get(), LvlMinText.Get(), LvlMaxText.Get(), min, max);
}

// Setting a slider to the value it already has raises no change, so the handler runs here directly.
void DeveloperHudView::LoadProgress(int value) {
    if (auto* s = ProgressSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(value));
    // Takes the slider's own value, so what is stored is what the slider accepted: loading 40
    // where it stops at 30 keeps 30. Without a slider the raw value is used.
    OnProgressChanged(ProgressSlider ? ProgressSlider->value() : static_cast<float>(value));
}

// Follows the same route as LoadProgress. Lvl is therefore filled before the first drag, and
// releasing the progress slider saves the loaded level rather than the initial 0.
void DeveloperHudView::LoadLvl(int value) {
    if (auto* s = LvlSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(value));
    OnLvlChanged(LvlSlider ? LvlSlider->value() : static_cast<float>(value));
}

void DeveloperHudView::OnPointerUp() {
    SAVE.Invoke();
}

void DeveloperHudView::OnExecuteCheatCode() {
    // The text is read at the moment of the call; without a field no event is raised.
    if (auto* field = CheatCodeField.Get()) EXECUTE_CHEAT_CODE.Invoke(field->text());
}

void DeveloperHudView::OnEnabled() {
    // These three listeners last from enabling to disabling. OnDisabled must remove the same
    // three, or a panel enabled again would still carry the old ones.
    if (auto* s = ProgressSlider.Get())
        s->onValueChanged.AddListener({this, &DeveloperHudView::OnProgressChanged});
    if (auto* s = LvlSlider.Get()) s->onValueChanged.AddListener({this, &DeveloperHudView::OnLvlChanged});
    if (auto* f = CheatCodeField.Get()) f->onSubmit.AddListener({this, &DeveloperHudView::OnSubmit});
}

void DeveloperHudView::OnDisabled() {
    if (auto* s = ProgressSlider.Get())
        s->onValueChanged.RemoveListener({this, &DeveloperHudView::OnProgressChanged});
    if (auto* s = LvlSlider.Get()) s->onValueChanged.RemoveListener({this, &DeveloperHudView::OnLvlChanged});
    if (auto* f = CheatCodeField.Get()) f->onSubmit.RemoveListener({this, &DeveloperHudView::OnSubmit});
}

void DeveloperHudView::OnProgressChanged(float value) {
    // The cast drops the fraction, so 7.9 becomes 7. The label is built from the int and shows the
    // number a release would save.
    Progress = static_cast<int>(value);
    if (auto* t = ProgressText.Get()) t->SetText("Progress " + std::to_string(Progress));
}

void DeveloperHudView::OnLvlChanged(float value) {
    // Changes only what the panel holds; the model keeps its level until the release.
    Lvl = static_cast<int>(value);
    if (auto* t = LvlText.Get()) t->SetText("Level " + std::to_string(Lvl));
}

void DeveloperHudView::OnSubmit(const std::string&) {
    // The event's own text is ignored and the field is read instead, so a submit and a direct call
    // take one path.
    OnExecuteCheatCode();
}

}  // namespace Game::UI
#endif
