#pragma once
// The request overlay shown while a backend call runs: three mutually exclusive variants (input
// blocker only, spinning icon, progress). Each variant is an object of the overlay; showing one
// hides the one shown before, as a toggle group would.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Brisko::UI {

class UILoadingOverlay : public Dask::Utils::ManualSingletonMono<UILoadingOverlay> {
public:
    enum class Option { Empty = 0, LoadingIcon = 1, LoadingProcess = 2 };

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Show(Option opt);
    void Hide();
    Option CurrentOption() const { return _opt; }
    // Which variant is visible now (tests, the renderer); none when hidden.
    Platform::GameObject* VisibleVariant() const;

private:
    Platform::GameObject* Variant(Option opt) const;

    Platform::Handle<Platform::GameObject> _tglEmpty;
    Platform::Handle<Platform::GameObject> _tglLoadingIcon;
    Platform::Handle<Platform::GameObject> _tglLoadingProcess;
    Option _opt = Option::Empty;
};

}  // namespace Brisko::UI
