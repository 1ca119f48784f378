#pragma once
// The station lessons that ask the player to bring a supply, each with its supply: one table read
// both ways, so the lesson a supply belongs to and the supply a lesson asks for cannot drift apart.
#include <array>
#include <utility>

#include "game/core/data/InventoryType.h"
#include "game/hud/TutorialSteps.h"

namespace Game::UI {

inline constexpr std::array<std::pair<TutorialSteps, Game::Config::InventoryType>, 4> kSupplyLessons{{
    {TutorialSteps::TutSaunaCoal, Game::Config::InventoryType::SaunaCoal},
    {TutorialSteps::TutToiletPaper, Game::Config::InventoryType::ToiletPaper},
    {TutorialSteps::TutTeaRoom, Game::Config::InventoryType::Tea},
    {TutorialSteps::TutMassage, Game::Config::InventoryType::Towel},
}};

// The supply a lesson step asks for; None for a step that asks for none.
constexpr Game::Config::InventoryType SupplyOfLesson(int step) {
    for (const auto& [lesson, kind] : kSupplyLessons)
        if (static_cast<int>(lesson) == step) return kind;
    return Game::Config::InventoryType::None;
}

// The lesson step that asks for a supply, or -1.
constexpr int LessonOfSupply(Game::Config::InventoryType kind) {
    if (kind == Game::Config::InventoryType::None) return -1;
    for (const auto& [lesson, supply] : kSupplyLessons)
        if (supply == kind) return static_cast<int>(lesson);
    return -1;
}

}  // namespace Game::UI
