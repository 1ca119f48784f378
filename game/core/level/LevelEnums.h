#pragma once
// Codes the registry's events and reports carry to other features.
#include "game/core/data/EnumInfo.h"

namespace Game {

// Analytics kind of a progress step.
enum class ProgressActionType : int {
    Unknown = 0,
    RoomUnlock = 1,
    RoomUpgrade = 2,
    SaunaUnlock = 3,
    ToiletUnlock = 4,
    GarageUnlock = 5,
    FishFootMassageUnlock = 6,
    RestaurantUnlock = 7
};

enum class DailyQuestType : int {
    QTransport = 1,
    QRefillAds = 2,
    QRefill = 3,
    QClean = 4,
    QRequest = 5,
    QRefillSaunaAds = 6,
    QRefillSauna = 7,
    QVIP = 8,
    QRefillallTea = 9,
    QRefillTea = 10,
    QRefillTowels = 11,
    QServeXGuestsinaRestaurant = 12,
    None = 9999
};

// Analytics currency of a resource event.
enum class CurrencyType : int { Gem = 0, Cash = 1, Clover = 2 };

}  // namespace Game

// Analytics names the currency by its member name.
MOORVALE_ENUM_INFO(Game::CurrencyType, "CurrencyType",
                   std::pair{Game::CurrencyType::Gem, std::string_view("Gem")},
                   std::pair{Game::CurrencyType::Cash, std::string_view("Cash")},
                   std::pair{Game::CurrencyType::Clover, std::string_view("Clover")});
