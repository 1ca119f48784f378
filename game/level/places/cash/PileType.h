#pragma once
// How a cash pile lays out its packs: thrown about (Messy) or stacked in a grid (Order).
namespace Game::Level {

enum class PileType : int { Messy = 0, Order = 1 };

}  // namespace Game::Level
