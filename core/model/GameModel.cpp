/*
 * Loads and saves the player's model as JSON text in the key-value store. Cash, gems and the
 * current hotel share one record, while the world list, progress and level have keys of their own.
 * Save does not write those separate values.
 */
#include "core/model/GameModel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Domain {

std::shared_ptr<GameModel> GameModel::Load(const Game::Config::GameConfig& config) {
    // Only the address is kept, so the configuration must outlive its use through Config.
    Config = &config;
    auto model = std::make_shared<GameModel>();
    const std::string text = Platform::PlayerPrefs::GetString("model", "");
    if (text.empty()) {
        model->Cash = config.DefaultCash;
        model->Cash2 = config.DefaultCash2;
        model->Hotel = config.DefaultHotel;
        return model;
    }
    // A key absent from the record reads as zero or false, not as the configured default. If
    // parsing throws, the fields not yet read keep their initial values.
    try {
        const auto j = nlohmann::json::parse(text);
        model->Cash = j.value("Cash", 0);
        model->Cash2 = j.value("Cash2", 0);
        model->Gem = j.value("Gem", 0);
        model->Clover = j.value("Clover", 0);
        model->Hotel = j.value("Hotel", 0);
        model->IsMilestoneRewardClaimed = j.value("IsMilestoneRewardClaimed", false);
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[GameModel] The saved record is unreadable: ") + e.what());
    }
    return model;
}

void GameModel::Save() const {
    nlohmann::ordered_json j;
    j["Cash"] = Cash;
    j["Cash2"] = Cash2;
    j["Gem"] = Gem;
    j["Clover"] = Clover;
    j["Hotel"] = Hotel;
    j["IsMilestoneRewardClaimed"] = IsMilestoneRewardClaimed;
    j["InventoryTypes"] = nlohmann::json::array();
    Platform::PlayerPrefs::SetString("model", j.dump());
}

// A missing key gives an empty list, and so does text that is not an array of numbers.
std::vector<int> GameModel::GetLoadedWorldList() const {
    try {
        return nlohmann::json::parse(Platform::PlayerPrefs::GetString("LoadedWorldList", "[]")).get<std::vector<int>>();
    } catch (const std::exception&) {
        return {};
    }
}

void GameModel::AddLoadedWorldList(int world) const {
    auto list = GetLoadedWorldList();
    // Keeps each world once, in the order first added.
    if (std::find(list.begin(), list.end(), world) == list.end()) list.push_back(world);
    Platform::PlayerPrefs::SetString("LoadedWorldList", nlohmann::json(list).dump());
}

// The current hotel is part of the key: hotel 2 reads "HotelProgress2".
int GameModel::LoadProgress() const { return Platform::PlayerPrefs::GetInt("HotelProgress" + std::to_string(Hotel), 0); }
int GameModel::LoadLvl() const { return Platform::PlayerPrefs::GetInt("HotelLvl" + std::to_string(Hotel), 1); }

}  // namespace Game::Domain
