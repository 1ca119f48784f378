/*
 * Reads one world's facility records from JSON into plain structs. Load finds and reads the file,
 * LoadFromJson parses it, and from there the from_json overloads fill the lists, the records in
 * them and their level steps. Keys are the member names, and a missing key leaves the member's
 * initial value. A throw at any depth ends in the catch of LoadFromJson, so one bad record refuses
 * the whole file.
 */
#include "game/core/config/FacilityConfigs.h"

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigTextSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Config {

// Works just where the JSON is called j and the record v. #field makes the key from the member's
// name, and decltype picks the type to read, so changing a member's type in the header also
// changes how it is read. It expands to an if without braces, so an else placed after it would
// bind to that if.
#define MOORVALE_READ(field)                           \
    if (const auto it = j.find(#field); it != j.end()) \
    v.field = Platform::CheckedNumber::Get<decltype(v.field)>(*it)

void from_json(const nlohmann::json& j, KeyValuePair& v) {
    if (const auto it = j.find("key"); it != j.end()) {
        // By member name, as the editor writes it; a number is taken as the code.
        if (it->is_string()) {
            // An unknown name throws instead of falling back to None, so a misspelt item in the
            // file is reported.
            const auto key = Orl::EnumFromName<InventoryType>(it->get<std::string>());
            if (!key) throw std::invalid_argument("unknown InventoryType " + it->get<std::string>());
            v.key = *key;
        } else {
            const auto key = Platform::CheckedNumber::FromJson<int>(*it);
            // Empty when the JSON value does not fit an int, which is refused like an unknown
            // name.
            if (!key) throw std::invalid_argument("InventoryType is not a whole number in range");
            v.key = static_cast<InventoryType>(*key);
        }
    }
    MOORVALE_READ(val);
}

void from_json(const nlohmann::json& j, RoomLvlConfig& v) {
    MOORVALE_READ(PriceUpdate);
    MOORVALE_READ(TargetUpdateProgress);
    MOORVALE_READ(CleaningTime);
    MOORVALE_READ(EntranceFee);
    MOORVALE_READ(EntranceFeeAds);
    MOORVALE_READ(StayFee);
}

void from_json(const nlohmann::json& j, CleanerLvlConfig& v) {
    MOORVALE_READ(TargetUpdateProgress);
    MOORVALE_READ(Price);
    MOORVALE_READ(Speed);
    MOORVALE_READ(CleaningSpeed);
}

void from_json(const nlohmann::json& j, LoaderLvlConfig& v) {
    MOORVALE_READ(TargetUpdateProgress);
    MOORVALE_READ(Price);
    MOORVALE_READ(Speed);
    MOORVALE_READ(AmountCarry);
}

void from_json(const nlohmann::json& j, ReceptionLvlConfig& v) {
    MOORVALE_READ(TargetUpdateProgress);
    MOORVALE_READ(ReceptionistCount);
    MOORVALE_READ(Price);
    MOORVALE_READ(MaxCash);
}

// Fills the base part shared by the placed records. It has its own name instead of being a
// from_json overload, so a derived record without an overload cannot be read silently as just its
// base fields.
static void ReadEntity(const nlohmann::json& j, EntityConfig& v) {
    MOORVALE_READ(Number);
    MOORVALE_READ(Area);
}

void from_json(const nlohmann::json& j, RoomConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(PurchaseProgressReward);
    MOORVALE_READ(UpdateProgressReward);
    MOORVALE_READ(StayDuration);
    MOORVALE_READ(Lvls);
}

void from_json(const nlohmann::json& j, ParkingConfig& v) {
    // The cast picks the RoomConfig overload, which also reads the shared base fields and Lvls.
    // Without it the call would choose this same function again and never end.
    from_json(j, static_cast<RoomConfig&>(v));
    MOORVALE_READ(CarCount);
    MOORVALE_READ(TimeWaitSpawn);
}

void from_json(const nlohmann::json& j, CleanerConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(Lvls);
}

void from_json(const nlohmann::json& j, LoaderConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(Lvls);
}

void from_json(const nlohmann::json& j, ToiletConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(PurchaseProgressReward);
    MOORVALE_READ(StayFee);
    MOORVALE_READ(StayDuration);
}

void from_json(const nlohmann::json& j, FishFootMassageConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(PurchaseProgressReward);
    MOORVALE_READ(StayFee);
    MOORVALE_READ(StayDuration);
    MOORVALE_READ(CleaningTime);
}

void from_json(const nlohmann::json& j, RestaurantConfig& v) {
    ReadEntity(j, v);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(TargetPurchaseProgress);
    MOORVALE_READ(PurchaseProgressReward);
    MOORVALE_READ(StayFee);
    MOORVALE_READ(StayDuration);
}

void from_json(const nlohmann::json& j, AreaConfig& v) {
    // Areas do not derive from EntityConfig, so Number is read here directly and there is no Area
    // key.
    MOORVALE_READ(Number);
    MOORVALE_READ(TargetLvl);
    MOORVALE_READ(PricePurchase);
    MOORVALE_READ(Increment);
    MOORVALE_READ(RequiredAds);
    MOORVALE_READ(ListInventoryAmount);
}

void from_json(const nlohmann::json& j, ElevatorConfig& v) {
    MOORVALE_READ(Area);
    MOORVALE_READ(TargetLvl);
    MOORVALE_READ(PricePurchase);
}

void from_json(const nlohmann::json& j, ReceptionConfig& v) {
    MOORVALE_READ(Duration);
    MOORVALE_READ(TimeWait);
    MOORVALE_READ(Lvls);
}

void from_json(const nlohmann::json& j, UtilityConfig& v) {
    MOORVALE_READ(Area);
    MOORVALE_READ(TargetPurchaseProgress);
}

void from_json(const nlohmann::json& j, WorldFacilities& v) {
    MOORVALE_READ(Rooms);
    MOORVALE_READ(Parkings);
    MOORVALE_READ(Areas);
    MOORVALE_READ(Cleaners);
    MOORVALE_READ(Loaders);
    MOORVALE_READ(Elevators);
    MOORVALE_READ(Receptions);
    MOORVALE_READ(Toilets);
    MOORVALE_READ(FishFootMassages);
    MOORVALE_READ(Restaurants);
    MOORVALE_READ(Utilities);
    // Read with the ToiletConfig overload, as are TeaRooms; just the key of the list tells them
    // apart.
    MOORVALE_READ(Saunas);
    MOORVALE_READ(TeaRooms);
}

#undef MOORVALE_READ

std::shared_ptr<WorldFacilities> WorldFacilities::LoadFromJson(std::string_view text,
                                                               std::string_view source) {
    try {
        const auto json = Platform::BoundedJson::ParseOrThrow(text);
        // find on a JSON value that is not an object gives end, so without this check a file
        // holding [] would load as a world with empty lists and no error.
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        auto facilities = std::make_shared<WorldFacilities>();
        // Calls the WorldFacilities overload above. If it throws halfway, the partly filled object
        // is dropped with its pointer and the caller gets null.
        json.get_to(*facilities);
        return facilities;
    } catch (const std::exception& e) {
        Platform::Debug::LogError("[WorldFacilities] cannot read " + std::string(source) + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<WorldFacilities> WorldFacilities::Load(int world) {
    const auto file =
        Platform::Paths::ContentDir() / "Facilities" / ("Hotel" + std::to_string(world) + ".json");
    const auto text = Brisko::ConfigSystem::ConfigTextSource::ReadFile(file);
    if (!text) {
        Platform::Debug::LogError("[WorldFacilities] missing: " + file.string());
        return nullptr;
    }
    return LoadFromJson(*text, file.string());
}

}  // namespace Game::Config
