#pragma once
// The scene side of an entity: its kind and its number in the world. The layout sets the number of
// a placed template from the layout entry's id.
#include "game/core/data/EntityType.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class EntityView : public Platform::MonoBehaviour {
public:
    Orl::EntityType Type() const { return _type; }
    int Number() const { return _number; }
    void SetNumber(int number) { _number = number; }
    int CameraAngleSign() const { return _cameraAngleSign; }

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Orl::EntityType _type = Orl::EntityType::None;
    int _number = 0;
    int _cameraAngleSign = 0;
};

}  // namespace Game::Level
