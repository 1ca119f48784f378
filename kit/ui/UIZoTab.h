#pragma once
// A tab of a tab group. The current tab is the one whose button cannot be pressed: the group
// switches the old current tab back to pressable (its effect's normal look) and the new one to
// not pressable (the effect's disable look).
#include "kit/ui/UIZoTabBaseEffect.h"
#include "kit/ui/UIZoTabGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace Dask::UI {
class UIButton;
}

namespace Game::UI {

class UIZoTab : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // Finds the button on the object when none was set (and listens to it unless told not to),
    // then a default tab makes itself current.
    void Awake() override;
    void OnDestroy() override;

    // Button (and framework button) pressable and the effect's normal look (true), or neither;
    // nothing without a button.
    void SetInteraction(bool interaction);
    bool Interaction() const;
    bool IsCurrentTab() const;

    // The tab's click: the group (when there is one) makes this its current tab. A tab that still
    // has no button takes the one on its object and listens to it from then on.
    virtual void OnBaseClick();

    bool IsSelected() const { return _selected; }
    // Called by the group when the tab becomes or stops being the current one.
    virtual void SetSelected(bool selected);

    UIZoTabGroup* Group() const { return group.Get(); }
    void SetGroup(UIZoTabGroup* g) { group = g; }
    void SetButton(Platform::UI::Button* button) { btn = button; }
    void SetEffect(UIZoTabBaseEffect* e) { effect = e; }
    void SetSelectedObject(Platform::GameObject* selected) { _selectedObject = selected; }

    bool isDefault = false;
    bool autoAddListener = true;

private:
    void Listen(Platform::UI::Button* b);

    Platform::Handle<UIZoTabGroup> group;
    Platform::Handle<UIZoTabBaseEffect> effect;
    Platform::Handle<Platform::UI::Button> btn;
    Platform::Handle<Dask::UI::UIButton> btnZo;
    Platform::Handle<Platform::GameObject> _selectedObject;  // shown while the tab is current
    Platform::Handle<Platform::UI::Button> _listened;
    bool _selected = false;
};

}  // namespace Game::UI
