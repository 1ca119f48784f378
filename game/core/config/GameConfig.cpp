/*
 * Turns JSON text into a GameConfig: Load picks the content file, LoadFromFile reads its text, and
 * LoadFromJson parses it and fills a new object through the from_json overloads. The overloads
 * report bad members by throwing, and those exceptions end in LoadFromJson, where they become a
 * log line and a null pointer. Callers get a filled object or null, never a half-read one, and
 * must test for null.
 */
#include "game/core/config/GameConfig.h"

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigTextSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Config {

// Absent members keep the initial values; a member of the wrong type, or a number that does not
// fit its field, is an error.
#define MOORVALE_READ(field)                           \
    if (const auto it = j.find(#field); it != j.end()) \
    value.field = Platform::CheckedNumber::Get<decltype(value.field)>(*it)

void from_json(const nlohmann::json& j, HotelConfig& value) {
    MOORVALE_READ(SceneIndex);
    MOORVALE_READ(Icon);
    MOORVALE_READ(Label);
    MOORVALE_READ(LevelCount);
    MOORVALE_READ(IsOpened);
}

// The C++ field name is also the JSON key, so renaming a field leaves its old key unread and the
// initial value in place. With {"EntityRadius": 4}, EntityRadius becomes 4 and CarMoveSpeed stays
// 6.
void from_json(const nlohmann::json& j, GameConfig& value) {
    MOORVALE_READ(DefaultCash);
    MOORVALE_READ(DefaultCash2);
    MOORVALE_READ(DefaultHotel);
    MOORVALE_READ(DefaultDistanceTarget);
    MOORVALE_READ(DefaultPlayerDistanceTarget);
    MOORVALE_READ(CashPileRadius);
    MOORVALE_READ(ReceptionItemRadius);
    MOORVALE_READ(BuyUpdateRadius);
    MOORVALE_READ(StaffWokenUpRadius);
    MOORVALE_READ(RoomItemRadius);
    MOORVALE_READ(ToiletItemRadius);
    MOORVALE_READ(TableItemRadius);
    MOORVALE_READ(RestaurantItemRadius);
    MOORVALE_READ(CustomerRequestItemRadius);
    MOORVALE_READ(ToiletPaperFlyTime);
    MOORVALE_READ(ToiletVisitsCountMax);
    MOORVALE_READ(FishFootMassageVisitsCountMax);
    MOORVALE_READ(UtilityItemRadius);
    MOORVALE_READ(PlayerInventoriesMax);
    MOORVALE_READ(ElevatorItemRadius);
    MOORVALE_READ(EntityRadius);
    MOORVALE_READ(PlayerRotationSpeed);
    MOORVALE_READ(CarMoveSpeed);
    MOORVALE_READ(UnitSleepDistance);
    MOORVALE_READ(Hotels);
    MOORVALE_READ(SplashScreenDuration);
    MOORVALE_READ(NumberQuestPerDay);
    MOORVALE_READ(DailyQuestMileStone);
    MOORVALE_READ(DailyQuestGemReward);
    MOORVALE_READ(ProbabilityGoWCSaunaTearoom);
    MOORVALE_READ(ProbabilityGoFootmassageRestaurant);
}

#undef MOORVALE_READ

std::shared_ptr<GameConfig> GameConfig::LoadFromJson(std::string_view text, std::string_view source) {
    try {
        const auto json = Platform::BoundedJson::ParseOrThrow(text);
        // Needed because find on an array or a plain value matches nothing: without this test the
        // text [] would pass as a configuration made of initial values only.
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        auto config = std::make_shared<GameConfig>();
        json.get_to(*config);
        return config;
    } catch (const std::exception& e) {
        Platform::Debug::LogError("[GameConfig] cannot read " + std::string(source) + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<GameConfig> GameConfig::LoadFromFile(const std::filesystem::path& file) {
    const auto text = Brisko::ConfigSystem::ConfigTextSource::ReadFile(file);
    if (!text) {
        Platform::Debug::LogError("[GameConfig] missing: " + file.string());
        return nullptr;
    }
    // The temporary path string lives until the call returns, which is as long as LoadFromJson
    // needs its view.
    return LoadFromJson(*text, file.string());
}

std::shared_ptr<GameConfig> GameConfig::Load() {
    return LoadFromFile(Platform::Paths::ContentDir() / "GameConfig.json");
}

}  // namespace Game::Config
