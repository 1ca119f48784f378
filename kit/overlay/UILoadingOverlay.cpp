/*
 * Switches between the overlay's three variant objects so that at most one is active after Show.
 * Variant maps an option to its object, and the other methods go through it, so unset objects are
 * skipped in one way everywhere.
 */
#include "kit/overlay/UILoadingOverlay.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UILoadingOverlay);

void UILoadingOverlay::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tglEmpty", _tglEmpty)
        .Field("_tglLoadingIcon", _tglLoadingIcon)
        .Field("_tglLoadingProcess", _tglLoadingProcess);
}

void UILoadingOverlay::Awake() {
    ManualSingletonMono::Awake();
    // Hides variants left active in the template, so the overlay starts invisible.
    Hide();
}

Platform::GameObject* UILoadingOverlay::Variant(Option opt) const {
    switch (opt) {
        case Option::Empty:
            return _tglEmpty.Get();
        case Option::LoadingIcon:
            return _tglLoadingIcon.Get();
        case Option::LoadingProcess:
            return _tglLoadingProcess.Get();
    }
    return nullptr;
}

void UILoadingOverlay::Show(Option opt) {
    _opt = opt;
    Platform::GameObject* chosen = Variant(opt);
    // With no object set for the option, the variant already visible stays, although CurrentOption
    // reports the new one.
    if (!chosen) return;
    for (Option o : {Option::Empty, Option::LoadingIcon, Option::LoadingProcess})
        if (auto* go = Variant(o); go && go != chosen) go->SetActive(false);
    // Activated last, after the others are off, so two variants are not active together.
    chosen->SetActive(true);
}

void UILoadingOverlay::Hide() {
    for (Option o : {Option::LoadingProcess, Option::LoadingIcon, Option::Empty})
        if (auto* go = Variant(o)) go->SetActive(false);
}

Platform::GameObject* UILoadingOverlay::VisibleVariant() const {
    // Asks the objects rather than _opt, because Hide leaves _opt at the last option shown.
    for (Option o : {Option::Empty, Option::LoadingIcon, Option::LoadingProcess})
        if (auto* go = Variant(o); go && go->activeSelf()) return go;
    return nullptr;
}

}  // namespace Brisko::UI
