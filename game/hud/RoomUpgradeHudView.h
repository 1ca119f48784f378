#pragma once
// The room-upgrade HUD: the level line over a row of decor slots made from the slot template.
#include "game/core/ui/BaseHud.h"
#include "game/hud/RoomSlotView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class RoomUpgradeHudView : public Game::UI::Hud::BaseHud {
public:
    Platform::UI::Text* LevelText() const { return _txtLevel.Get(); }
    Platform::Transform* Container() const { return _container.Get(); }
    const Platform::TemplateRef& SlotTemplate() const { return _slotPrefab; }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    void OnEnabled() override {}
    void OnDisabled() override {}

private:
    Platform::TemplateRef _slotPrefab;
    Platform::Handle<Platform::UI::Text> _txtLevel;
    Platform::Handle<Platform::Transform> _container;
};

}  // namespace Game::UI
