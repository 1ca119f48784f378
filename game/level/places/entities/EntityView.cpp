/*
 * Lists an entity view's kind, number and camera angle sign for a field visitor. The kind goes
 * through a table of names, while the two integers are passed as they are.
 */
#include "game/level/places/entities/EntityView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityView);

void EntityView::VisitFields(Platform::FieldVisitor& v) {
    // Each row ties a name to its enum value, so a new entity kind needs a row here before it can
    // be named in a view's fields.
    v.Enum("_type", _type,
           {{"None", Orl::EntityType::None},
            {"Reception", Orl::EntityType::Reception},
            {"Room", Orl::EntityType::Room},
            {"WC", Orl::EntityType::WC},
            {"Area", Orl::EntityType::Area},
            {"Elevator", Orl::EntityType::Elevator},
            {"Sauna", Orl::EntityType::Sauna},
            {"Restaurant", Orl::EntityType::Restaurant},
            {"FishFootMassage", Orl::EntityType::FishFootMassage},
            {"TeaRoom", Orl::EntityType::TeaRoom},
            {"Utility", Orl::EntityType::Utility},
            {"Cleaner", Orl::EntityType::Cleaner},
            {"ReceptionParking", Orl::EntityType::ReceptionParking},
            {"Parking", Orl::EntityType::Parking},
            {"Bar", Orl::EntityType::Bar},
            {"Bartender", Orl::EntityType::Bartender},
            {"Bonus", Orl::EntityType::Bonus}})
        .Field("_number", _number)
        .Field("_cameraAngleSign", _cameraAngleSign);
}

}  // namespace Game::Level
