#pragma once
// An entity view with a floating HUD.
#include "game/level/places/entities/EntityHudView.h"
#include "game/level/places/entities/EntityView.h"

namespace Game::Level {

class EntityWithHudView : public EntityView {
public:
    EntityHudView* HudView() const { return _hudView.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<EntityHudView> _hudView;
};

}  // namespace Game::Level
