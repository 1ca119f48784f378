#pragma once
// The scene side of a trigger spot: its kind and where it is.
#include "game/level/places/entities/ItemType.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class ItemView : public Platform::MonoBehaviour {
public:
    ItemType Type() const { return _type; }
    Platform::Vector3 Position() const { return transform()->position(); }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    ItemType _type = ItemType::None;
};

}  // namespace Game::Level
