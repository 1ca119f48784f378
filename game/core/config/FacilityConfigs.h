/*
 * Holds plain records whose member names are also the JSON keys, so renaming a member changes
 * which key is read. The initial values matter, because they stay in place when a key is absent.
 * WorldFacilities collects the lists of one world, and its loaders return either a fully read set
 * or null. The from_json overloads stand in the records' own namespace, where nlohmann's
 * argument-dependent lookup finds them.
 */
#pragma once
// The editor-set records of the placed facilities and their per-level steps. The facilities' scene
// views reference them; a world's records are kept together in content/Facilities/Hotel<n>.json.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/data/InventoryType.h"

namespace Game::Config {

struct KeyValuePair {
    // The file may give this as a name or as a number; both end up as the enum value.
    InventoryType key = InventoryType::None;
    int val = 0;
};

// Base of the placed records. It has no from_json of its own; the derived readers fill it first
// through ReadEntity.
struct EntityConfig {
    int Number = 0;
    int Area = 0;
};

struct RoomLvlConfig {
    int PriceUpdate = 0;
    int TargetUpdateProgress = 0;
    float CleaningTime = 0;
    int EntranceFee = 0;
    int EntranceFeeAds = 0;
    int StayFee = 0;
};

struct CleanerLvlConfig {
    int TargetUpdateProgress = 0;
    int Price = 0;
    float Speed = 0;
    float CleaningSpeed = 0;
};

struct LoaderLvlConfig {
    int TargetUpdateProgress = 0;
    int Price = 0;
    float Speed = 0;
    int AmountCarry = 0;
};

struct ReceptionLvlConfig {
    int TargetUpdateProgress = 0;
    int ReceptionistCount = 0;
    int Price = 0;
    // A level that leaves this key out gets 50000, while a missing Price stays 0.
    int MaxCash = 50000;
};

struct RoomConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    int PurchaseProgressReward = 0;
    int UpdateProgressReward = 0;
    // Stays 0 when the key is missing, unlike the 3 used by the toilet, massage and restaurant
    // records.
    float StayDuration = 0;
    std::vector<RoomLvlConfig> Lvls;
};

// Base and own keys sit side by side in one JSON object, because both readers are given the same
// j.
struct ParkingConfig : RoomConfig {
    int CarCount = 0;
    int TimeWaitSpawn = 0;
};

struct CleanerConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    std::vector<CleanerLvlConfig> Lvls;
};

struct LoaderConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    std::vector<LoaderLvlConfig> Lvls;
};

struct ToiletConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    int PurchaseProgressReward = 0;
    int StayFee = 0;
    // The 3 also holds for saunas and tea rooms that leave the key out, as they use this record.
    float StayDuration = 3;
};

struct FishFootMassageConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    int PurchaseProgressReward = 0;
    int StayFee = 0;
    float StayDuration = 3;
    float CleaningTime = 0;
};

struct RestaurantConfig : EntityConfig {
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;
    int PurchaseProgressReward = 0;
    int StayFee = 0;
    float StayDuration = 3;
};

struct AreaConfig {
    int Number = 0;
    int TargetLvl = 0;
    int PricePurchase = 0;
    float Increment = 0;
    int RequiredAds = 0;
    // Each element is an object with key and val. Nothing merges repeated keys, so two entries for
    // the same item both stay in the list.
    std::vector<KeyValuePair> ListInventoryAmount;
};

// Carries an Area but no Number, so it does not use the EntityConfig base.
struct ElevatorConfig {
    int Area = 0;
    int TargetLvl = 0;
    int PricePurchase = 0;
};

struct ReceptionConfig {
    float Duration = 0;
    float TimeWait = 0;
    std::vector<ReceptionLvlConfig> Lvls;
};

struct UtilityConfig {
    int Area = 0;
    int TargetPurchaseProgress = 0;
};

// Every facility record of one world, each list in placement order.
struct WorldFacilities {
    std::vector<RoomConfig> Rooms;
    std::vector<ParkingConfig> Parkings;
    std::vector<AreaConfig> Areas;
    std::vector<CleanerConfig> Cleaners;
    std::vector<LoaderConfig> Loaders;
    std::vector<ElevatorConfig> Elevators;
    std::vector<ReceptionConfig> Receptions;
    std::vector<ToiletConfig> Toilets;
    std::vector<FishFootMassageConfig> FishFootMassages;
    std::vector<RestaurantConfig> Restaurants;
    std::vector<UtilityConfig> Utilities;
    // Saunas and tea rooms are cabin stations like toilets and share their record.
    std::vector<ToiletConfig> Saunas;
    // A member added to ToiletConfig shows up in toilets, saunas and tea rooms alike.
    std::vector<ToiletConfig> TeaRooms;

    // content/Facilities/Hotel<world>.json; null (logged) when missing or malformed.
    static std::shared_ptr<WorldFacilities> Load(int world);
    // The source is used just to name the text in the error message; nothing is opened from it.
    static std::shared_ptr<WorldFacilities> LoadFromJson(std::string_view text, std::string_view source);
};

void from_json(const nlohmann::json& j, KeyValuePair& v);
void from_json(const nlohmann::json& j, RoomLvlConfig& v);
void from_json(const nlohmann::json& j, CleanerLvlConfig& v);
void from_json(const nlohmann::json& j, LoaderLvlConfig& v);
void from_json(const nlohmann::json& j, ReceptionLvlConfig& v);
void from_json(const nlohmann::json& j, RoomConfig& v);
void from_json(const nlohmann::json& j, ParkingConfig& v);
void from_json(const nlohmann::json& j, CleanerConfig& v);
void from_json(const nlohmann::json& j, LoaderConfig& v);
void from_json(const nlohmann::json& j, ToiletConfig& v);
void from_json(const nlohmann::json& j, FishFootMassageConfig& v);
void from_json(const nlohmann::json& j, RestaurantConfig& v);
void from_json(const nlohmann::json& j, AreaConfig& v);
void from_json(const nlohmann::json& j, ElevatorConfig& v);
void from_json(const nlohmann::json& j, ReceptionConfig& v);
void from_json(const nlohmann::json& j, UtilityConfig& v);
// The outermost reader, reached through get_to in LoadFromJson. A new list needs a member above
// and a read line there, or its key in the file is ignored.
void from_json(const nlohmann::json& j, WorldFacilities& v);

}  // namespace Game::Config
