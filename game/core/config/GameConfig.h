#pragma once
// The game's editor-set tuning (default wallets, radii, speeds, the worlds, quest numbers, visit
// chances), loaded from the content asset "GameConfig" (content/GameConfig.json).
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Game::Config {

struct HotelConfig {
    int SceneIndex = 0;
    std::string Icon;  // picture resource path
    std::string Label;
    int LevelCount = 0;
    bool IsOpened = false;
};

class GameConfig {
public:
    int DefaultCash = 0;
    int DefaultCash2 = 0;
    int DefaultHotel = 0;
    float DefaultDistanceTarget = 0.2f;
    float DefaultPlayerDistanceTarget = 0.2f;
    float CashPileRadius = 1;
    float ReceptionItemRadius = 0.75f;
    float BuyUpdateRadius = 1;
    float StaffWokenUpRadius = 2;
    float RoomItemRadius = 0.75f;
    float ToiletItemRadius = 0.5f;
    float TableItemRadius = 1.5f;
    float RestaurantItemRadius = 0.5f;
    float CustomerRequestItemRadius = 0.5f;
    float ToiletPaperFlyTime = 0.3f;
    int ToiletVisitsCountMax = 0;
    int FishFootMassageVisitsCountMax = 0;
    float UtilityItemRadius = 0.5f;
    int PlayerInventoriesMax = 3;
    float ElevatorItemRadius = 1;
    float EntityRadius = 3;
    float PlayerRotationSpeed = 10;
    float CarMoveSpeed = 6;
    float UnitSleepDistance = -1.5f;
    std::vector<HotelConfig> Hotels;
    float SplashScreenDuration = 1;
    int NumberQuestPerDay = 5;
    int DailyQuestMileStone = 5;
    int DailyQuestGemReward = 3;
    // By room level 1, 2, 3: percent chances of a leaving guest's visits.
    std::vector<int> ProbabilityGoWCSaunaTearoom;
    std::vector<int> ProbabilityGoFootmassageRestaurant;

    // The built-in asset, or null (logged) when it is missing or malformed.
    static std::shared_ptr<GameConfig> Load();
    static std::shared_ptr<GameConfig> LoadFromFile(const std::filesystem::path& file);
    // Null (logged) when the text is not a GameConfig object.
    static std::shared_ptr<GameConfig> LoadFromJson(std::string_view text, std::string_view source);
};

void from_json(const nlohmann::json& j, HotelConfig& value);
void from_json(const nlohmann::json& j, GameConfig& value);

}  // namespace Game::Config
