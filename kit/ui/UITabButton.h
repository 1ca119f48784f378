#pragma once
// A tab that is selected by a tap: its group deselects the tab before, raises the events and
// plays the tab sound.
#include <string>

#include "kit/ui/UITabEffect.h"
#include "kit/ui/UITabGroup.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Game::UI {

class UITabButton : public Platform::MonoBehaviour, public Platform::UI::IPointerClickHandler {
public:
    // The tap sound every tab plays unless its template names another (empty: silent).
    static constexpr const char* DEFAULT_SOUND = "sfx_tap";

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnPointerClick(Platform::UI::PointerEventData& e) override;

    void Select(bool triggerEvent);
    void Deselect(bool triggerEvent);
    // Makes this the group's tab quietly: no events, no sound.
    void ActiveMe();
    bool IsSelected() const { return _isSelected; }

    void SetGroup(UITabGroup* g) { group = g; }

    bool isDefault = false;
    std::string soundSelected = DEFAULT_SOUND;
    Platform::UI::UIEvent<> onTabSelected;
    Platform::UI::UIEvent<> onTabDeselected;

private:
    Platform::Handle<UITabGroup> group;
    Platform::Handle<UITabEffect> _effect;
    bool _isSelected = false;
};

}  // namespace Game::UI
