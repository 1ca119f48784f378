/*
 * Gives places and staff one shared set of codes and registers their names. The analytics mapping
 * in OrlAnalyticsUtil switches on these members, and stored ids are built from the names.
 */
#pragma once
// Kind of a place or staff member. The names are part of stored place ids ("Hotel1Room0").
#include "game/core/data/EnumInfo.h"

namespace Orl {

// Places and staff share one number range, so a value alone does not say which of the two it is. A
// kind added here gets the None source and sink from OrlAnalyticsUtil until it has a case there.
enum class EntityType : int {
    None = 0,
    Reception = 1,
    Room = 2,
    WC = 3,
    Cleaner = 4,
    Utility = 5,
    Area = 6,
    Elevator = 7,
    Loader = 8,
    Soda = 9,
    Bonus = 10,
    ReceptionParking = 11,
    Parking = 12,
    Sauna = 13,
    VIP = 14,
    Restaurant = 15,
    FishFootMassage = 16,
    Waiter = 17,
    TeaRoom = 18,
    Bar = 19,
    Bartender = 20
};

}  // namespace Orl

// These texts, not the C++ member names, are what EnumName returns. Changing "Room" would turn the
// id "Hotel1Room0" into a different one, and data stored under the old id would no longer be
// found.
MOORVALE_ENUM_INFO(Orl::EntityType, "EntityType", std::pair{Orl::EntityType::None, std::string_view("None")},
                   std::pair{Orl::EntityType::Reception, std::string_view("Reception")},
                   std::pair{Orl::EntityType::Room, std::string_view("Room")},
                   std::pair{Orl::EntityType::WC, std::string_view("WC")},
                   std::pair{Orl::EntityType::Cleaner, std::string_view("Cleaner")},
                   std::pair{Orl::EntityType::Utility, std::string_view("Utility")},
                   std::pair{Orl::EntityType::Area, std::string_view("Area")},
                   std::pair{Orl::EntityType::Elevator, std::string_view("Elevator")},
                   std::pair{Orl::EntityType::Loader, std::string_view("Loader")},
                   std::pair{Orl::EntityType::Soda, std::string_view("Soda")},
                   std::pair{Orl::EntityType::Bonus, std::string_view("Bonus")},
                   std::pair{Orl::EntityType::ReceptionParking, std::string_view("ReceptionParking")},
                   std::pair{Orl::EntityType::Parking, std::string_view("Parking")},
                   std::pair{Orl::EntityType::Sauna, std::string_view("Sauna")},
                   std::pair{Orl::EntityType::VIP, std::string_view("VIP")},
                   std::pair{Orl::EntityType::Restaurant, std::string_view("Restaurant")},
                   std::pair{Orl::EntityType::FishFootMassage, std::string_view("FishFootMassage")},
                   std::pair{Orl::EntityType::Waiter, std::string_view("Waiter")},
                   std::pair{Orl::EntityType::TeaRoom, std::string_view("TeaRoom")},
                   std::pair{Orl::EntityType::Bar, std::string_view("Bar")},
                   std::pair{Orl::EntityType::Bartender, std::string_view("Bartender")});
