#pragma once
// The supply room as the supply tests build it: the module's view, the room below it with its
// supply spots, a pool of carried items per kind, and a place's spot that has used up its supply.
#include <memory>
#include <nlohmann/json.hpp>

#include "game/core/data/InventoryType.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/UtilityModuleView.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/entities/ItemController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace LevelTest {

// A carried item: all a pool needs to hand one out.
inline std::shared_ptr<const Platform::Template> SupplyItemTemplate() {
    using J = nlohmann::json;
    return Platform::Template::FromJson(
        {{"root", {{"name", "Item"}, {"id", 1}, {"components", J::array({J{{"type", "InventoryView"}}})}}}},
        "Item");
}

struct SupplyRoom {
    Platform::GameObject* root = nullptr;
    Game::Level::UtilityModuleView* moduleView = nullptr;
    Game::Level::UtilityView* room = nullptr;
};

// "Supplies" with the module's view, and "UtilityRoom" below it with the room's view.
inline SupplyRoom CreateSupplyRoom() {
    SupplyRoom out;
    out.root = Platform::GameObject::Create("Supplies");
    out.moduleView = out.root->AddComponent<Game::Level::UtilityModuleView>();
    auto* roomObj = Platform::GameObject::Create("UtilityRoom");
    roomObj->transform()->SetParent(out.root->transform());
    out.room = roomObj->AddComponent<Game::Level::UtilityView>();
    return out;
}

inline Game::Level::ItemUtilityView* AddSupplySpot(Game::Level::UtilityView* room, Game::Level::ItemType type,
                                                   Game::Config::InventoryType kind, Platform::Vector3 at) {
    auto* go = Platform::GameObject::Create("Spot");
    go->transform()->SetParent(room->transform());
    go->transform()->SetPosition(at);
    auto* spot = go->AddComponent<Game::Level::ItemUtilityView>();
    spot->SetUp(type, kind);
    return spot;
}

inline void AddSupplyPool(Game::Level::UtilityModuleView* moduleView, Game::Config::InventoryType kind) {
    auto* pool = Platform::GameObject::Create("Pool")->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
    pool->SetPrefab(SupplyItemTemplate());
    moduleView->SetPool(kind, pool);
}

// The level's area 1, bought: the only area the supply tests' places stand in.
inline void OpenFirstArea(Game::GameManager& gm, Game::Level::AreaController& area1) {
    area1.Number = 1;
    area1.Model.IsPurchased = true;
    gm.Areas = {&area1};
    gm.InvalidateCaches();
}

// A spot of a bought place that used up its supply and asks for one more.
struct WaitingSpot {
    Game::Level::ItemController spot;
    Game::Level::EntityModel place{"Hotel1Toilet0", 0, Orl::EntityType::WC};
    int finished = 0;
    WaitingSpot(Game::Config::InventoryType kind, Platform::Vector3 at, int area = 1,
                bool available = false) {
        spot.Type = Game::Level::UtilityModule::GetItemTypeFromInventory(kind);
        spot.InventoryType = kind;
        spot.Position = at;
        spot.Area = area;
        spot.IsAvailable = available;
        place.IsPurchased = true;
        spot.Owner = &place;
        spot.ITEM_FINISHED() += Platform::Delegate<void(Game::Level::ItemController*)>(
            [this](Game::Level::ItemController*) { ++finished; });
    }
    WaitingSpot(const WaitingSpot&) = delete;
    WaitingSpot& operator=(const WaitingSpot&) = delete;
};

}  // namespace LevelTest
