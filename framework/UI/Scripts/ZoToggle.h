#pragma once
// One member of a ZoToggleGroup: showing it hides the group's current member. Visible alone
// shows or hides just this member, leaving the group's choice as it is.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Dask::UI {

class ZoToggleGroup;

class ZoToggle : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    virtual void Show();
    void Hide();
    bool Visible() const;
    void SetVisible(bool visible);

    ZoToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ZoToggleGroup* group) { _group = group; }

private:
    Platform::Handle<ZoToggleGroup> _group;
};

class ZoToggleGroup : public Platform::MonoBehaviour {
public:
    ZoToggle* Current() const { return _current.Get(); }

private:
    friend class ZoToggle;
    Platform::Handle<ZoToggle> _current;
};

}  // namespace Dask::UI
