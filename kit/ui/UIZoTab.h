#pragma once
// A tab of a tab group: clicking it makes it the group's current tab. Its button can be switched
// off together with the tab's highlight effect.
#include "kit/ui/UIZoTabGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace Game::UI {

class UIZoTab : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // Interactable button and effect on (true) or both off; nothing without a button.
    void SetInteraction(bool interaction);
    bool Interaction() const;

    // The tab's click: the group (when there is one) makes this its current tab. The first call
    // also binds the tab to its button's click.
    virtual void OnBaseClick();

    bool IsSelected() const { return _selected; }
    // Called by the group when the tab becomes or stops being the current one.
    virtual void SetSelected(bool selected);

    UIZoTabGroup* Group() const { return _group.Get(); }
    void SetGroup(UIZoTabGroup* group) { _group = group; }
    void SetButton(Platform::UI::Button* button) { _button = button; }
    void SetEffect(Platform::GameObject* effect) { _effect = effect; }
    void SetSelectedObject(Platform::GameObject* selected) { _selectedObject = selected; }

private:
    Platform::Handle<Platform::UI::Button> _button;
    Platform::Handle<UIZoTabGroup> _group;
    Platform::Handle<Platform::GameObject> _effect;          // highlight shown while interactable
    Platform::Handle<Platform::GameObject> _selectedObject;  // shown while the tab is current
    bool _bound = false;
    bool _selected = false;
};

}  // namespace Game::UI
