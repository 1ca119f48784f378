#pragma once
// The scene side of a trigger spot: its kind and where it is, bound to the spot's model (the work
// left on it). The plain spot view draws nothing of the model; its subclasses show a fill bar,
// variant meshes, where a guest goes, and the rest.
#include <string_view>

#include "game/core/BehaviourWithModel.h"
#include "game/core/data/InventoryType.h"
#include "game/level/characters/guests/AnimationType.h"
#include "game/level/places/entities/ItemModel.h"
#include "game/level/places/entities/ItemType.h"
#include "platform/engine/Transform.h"

namespace Platform {
class FieldVisitor;
}

namespace Game::Level {

class ItemView : public ::Core::BehaviourWithModel<ItemModel> {
public:
    ItemType Type() const { return _type; }
    Platform::Vector3 Position() const { return transform()->position(); }
    void VisitFields(Platform::FieldVisitor& v) override;

    // Every spot kind and every supply kind under its content name, for the views' field visitors.
    static void VisitItemType(Platform::FieldVisitor& v, std::string_view name, ItemType& value);
    static void VisitInventoryType(Platform::FieldVisitor& v, std::string_view name,
                                   Game::Config::InventoryType& value);
    static void VisitAnimationType(Platform::FieldVisitor& v, std::string_view name, AnimationType& value);

protected:
    void OnModelChanged(ItemModel*) override {}

    ItemType _type = ItemType::None;
};

}  // namespace Game::Level
