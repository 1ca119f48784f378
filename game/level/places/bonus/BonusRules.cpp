/*
 * Answers the pick-up states' questions about the world from the game model, the reception, the
 * shop and two replaceable seams, one for the live event and one for the remote settings. No
 * answer is cached here, so a state that asks again on a tick or a progress change gets the value
 * of that moment. The daily-quest step of a taken bonus goes out through here as well.
 */
#include "game/level/places/bonus/BonusRules.h"

#include <charconv>

#include "game/core/config/FirebaseRemoteSettings.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/liveops/LiveOpsManagerStatus.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/Log.h"

namespace Game::Level {

// Both read process-wide managers that need no wiring, so they are real from the start.
Dask::Core::Seam<ILiveEventStatus> BonusRules::LiveEvent{
    "BonusRules::LiveEvent", [] { return std::make_shared<Game::LiveOps::LiveOpsManagerStatus>(); }};
Dask::Core::Seam<Brisko::Analytics::IRemoteSettings> BonusRules::RemoteSettings{
    "BonusRules::RemoteSettings",
    [] { return std::make_shared<Brisko::Analytics::FirebaseRemoteSettings>(); }};

int BonusRules::Remote(Brisko::Analytics::RemoteConfigKey key, int fallback) {
    return RemoteSettings->GetInt(key, fallback);
}

int BonusRules::World(const GameManager& gm) {
    return gm.Model->Hotel;
}

int BonusRules::Progress(const GameManager& gm) {
    return gm.Model->LoadProgress();
}

bool BonusRules::IsPlaceBought(const GameManager& gm, Orl::EntityType type, int number) {
    return gm.Model->LoadPlaceIsPurchased(Game::Domain::GameModel::GenerateEntityID(World(gm), type, number));
}

// A level without a reception counts as level 0, which the speed buff's rules in world 1 read as
// not yet open.
int BonusRules::ReceptionLvl(const GameManager& gm) {
    return gm.Reception ? gm.Reception->Model.Lvl : 0;
}

bool BonusRules::IsLiveEventOn() {
    return LiveEvent->IsLiveEventOn();
}

// Takes the text between the first and second underscore, or up to the end: "Spawn_12_b" gives 12.
// The whole part must be a number that fits an int, so "Spawn_3x" and "Spawn_" give 0.
// HighestBought never goes below 0, so a point numbered 0 is open whatever is bought.
int BonusRules::SpawnPointNumber(const std::string& name) {
    const auto first = name.find('_');
    if (first == std::string::npos) return 0;
    const auto second = name.find('_', first + 1);
    const std::string part =
        name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return (ec == std::errc() && ptr == part.data() + part.size()) ? value : 0;
}

// The id alone picks the quest and is cast without a range check, so it must match a
// DailyQuestType value; the text goes only to the log.
void BonusRules::ReportDailyQuest(const char* quest, int id) {
    Game::Log::Info(std::string("[Bonus] daily quest action ") + quest + " (" + std::to_string(id) + ")");
    // The same seam as the stations' quest steps.
    LevelServices::DailyQuests->OnPlayerDoQuest(static_cast<DailyQuestType>(id));
}

bool BonusRules::HasPremiumPack() {
    return Game::Shop::ShopIAPController::IsInstanceValid() &&
           Game::Shop::ShopIAPController::Instance()->HasPurchasedPremiumPack();
}

// Defined here because the header only forward-declares EntityController, while the HighestBought
// template needs its fields.
bool BonusRules::IsBought(const EntityController& place) {
    return place.Model.IsPurchased;
}

int BonusRules::NumberOf(const EntityController& place) {
    return place.Number;
}

}  // namespace Game::Level
