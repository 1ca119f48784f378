#pragma once
// Ad placements (only the one start-up uses so far).
namespace Game::Services {

enum class AdsType { All_Scene = 25 };

}  // namespace Game::Services
