#pragma once
// The pet in the scene: its figure (walking with its agent) and the model shown on it, which the
// equipped pet's template replaces.
#include "game/level/characters/guests/UnitView.h"
#include "game/level/places/entities/EntityView.h"
#include "game/level/places/entities/ItemType.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class PetView : public EntityView {
public:
    ItemType TargetItem() const { return _targetItem; }
    Unit::UnitView* UnitView() const { return _unitView.Get(); }
    Platform::GameObject* Model() const { return _model.Get(); }
    // Shows the model of pet id from "Prefab/PetModel/Prefab_Pet_" + id under the figure. With no
    // such template the figure keeps the model it had (a pet never turns invisible).
    void SwapModel(int id);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    ItemType _targetItem = ItemType::None;
    Platform::Handle<Unit::UnitView> _unitView;
    Platform::Handle<Platform::GameObject> _model;
};

}  // namespace Game::Level
