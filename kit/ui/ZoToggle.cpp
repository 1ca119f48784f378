/*
 * Show hands over to the group, which hides the previous member, records the new one and makes it
 * visible. SetVisible is the last step on each path and leaves the group alone, while Hide also
 * clears the group's _current.
 */
#include "kit/ui/ZoToggle.h"

#include "kit/core/Log.h"
#include "kit/ui/ZoToggleEffect.h"
#include "kit/ui/ZoToggleGroup.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(ZoToggle);
REGISTER_COMPONENT(ZoToggleGroup);

void ZoToggle::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_group", _group).Field("_effect", _effect);
}

std::string ZoToggle::NoGroupMessage() const {
    return gameObject()->name();
}

void ZoToggle::Awake() {
    ZoToggleGroup* g = _group.Get();
    if (!g) {
        // The kit's toggles also stand alone (a check mark): named, but not as an error.
        Game::Log::Warning(NoGroupMessage());
        return;
    }
    // The first toggle to wake while the group has no current member takes the place. Later ones
    // switch their object off directly, without going through their effect.
    if (!g->Current())
        Show();
    else if (g->Current() != this)
        gameObject()->SetActive(false);
}

void ZoToggle::Show() {
    if (ZoToggleGroup* g = _group.Get()) {
        g->ShowToggle(this);
        return;
    }
    SetVisible(true);
}

void ZoToggle::Hide() {
    if (ZoToggleGroup* g = _group.Get()) g->ClearCurrent(this);
    SetVisible(false);
}

bool ZoToggle::Visible() const {
    // With an effect the answer is its flag, which is false until the first SetVisible, even if
    // the object is active.
    if (const ZoToggleEffect* e = _effect.Get()) return e->IsVisible();
    return gameObject()->activeSelf();
}

void ZoToggle::SetVisible(bool visible) {
    if (ZoToggleEffect* e = _effect.Get()) {
        e->SetVisible(visible);
        return;
    }
    gameObject()->SetActive(visible);
}

void ZoToggleGroup::ShowToggle(ZoToggle* t) {
    if (!t) return;
    ZoToggle* previous = _current.Get();
    // Hide calls back into ClearCurrent, so _current is empty until the next line fills it.
    if (previous && previous != t) previous->Hide();
    _current = t;
    // SetVisible and not Show, which would call ShowToggle again without end.
    t->SetVisible(true);
}

void ZoToggleGroup::HideTab(ZoToggle* t) {
    if (!t) return;
    ClearCurrent(t);
    t->SetVisible(false);
}

void ZoToggleGroup::ClearCurrent(const ZoToggle* t) {
    if (_current.Get() == t) _current = nullptr;
}

}  // namespace Game::UI
