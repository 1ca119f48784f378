#include "game/hud/HotelsHudMediator.h"

#include "game/core/data/EntityType.h"
#include "game/core/model/GameModel.h"

namespace Game::UI {

bool HotelsHudMediator::IsReachable(const Game::Domain::GameModel& model, int world) {
    const int from = world == 1 ? 1 : world - 1;
    const int to = world == 1 ? 2 : world;
    const std::string elevator =
        Game::Domain::GameModel::GenerateEntityID(from, Orl::EntityType::Elevator, to);
    return model.LoadPlaceIsPurchased(elevator) || model.GetPrestigeResetTimes(from) > 0;
}

bool HotelsHudMediator::IsReachableForList(const Game::Domain::GameModel& model, int world) {
    return world == 1 || IsReachable(model, world);
}

int HotelsHudMediator::RequiredLevel(const std::vector<Game::Config::HotelConfig>& hotels, int world) {
    const int index = world == 1 ? 0 : world - 2;
    if (index < 0 || index >= static_cast<int>(hotels.size())) return 1;
    return hotels[static_cast<std::size_t>(index)].LevelCount + 1;
}

std::vector<Platform::Color32> HotelsHudMediator::GrayScalePixels(
    const std::vector<Platform::Color32>& pixels) {
    std::vector<Platform::Color32> out;
    out.reserve(pixels.size());
    for (const auto& p : pixels) {
        const float l = 0.587f * p.g + 0.299f * p.r + 0.114f * p.b;
        const auto v = static_cast<uint8_t>(l > 255.0f ? 255.0f : l + 0.5f);
        out.push_back({v, v, v, p.a});
    }
    return out;
}

}  // namespace Game::UI
