#pragma once
// One member of a toggle group (a tab's content, a variant of an overlay). Show and Hide go
// through the group; Visible shows or hides only this member and leaves the group's current
// member alone. When created, the first member of a group becomes current and the others hide.
#include <string>

#include "kit/ui/ZoToggleEffect.h"
#include "kit/ui/ZoToggleGroup.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class ZoToggle : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // The creation step (active toggles only).
    void Awake() override;
    virtual void Show();
    virtual void Hide();

    bool Visible() const;
    void SetVisible(bool visible);

    ZoToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ZoToggleGroup* group) { _group = group; }
    ZoToggleEffect* Effect() const { return _effect.Get(); }
    void SetEffect(ZoToggleEffect* effect) { _effect = effect; }

protected:
    // The error a toggle without a group logs when created.
    virtual std::string NoGroupMessage() const;

private:
    Platform::Handle<ZoToggleGroup> _group;
    Platform::Handle<ZoToggleEffect> _effect;
};

}  // namespace Game::UI
