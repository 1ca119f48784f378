#pragma once
// The framework's panel toggles: the kit's toggle family under the UI namespace, authored with
// "group" and "effect" and reporting a missing group by the toggle's name.
#include <string>

#include "kit/ui/ZoToggle.h"
#include "kit/ui/ZoToggleEffect.h"
#include "kit/ui/ZoToggleGroup.h"

namespace Dask::UI {

class UIZoToggleGroup : public Game::UI::ZoToggleGroup {};

class UIZoToggleEffect : public Game::UI::ZoToggleEffect {};

class UIZoToggle : public Game::UI::ZoToggle {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

protected:
    std::string NoGroupMessage() const override;
};

}  // namespace Dask::UI
