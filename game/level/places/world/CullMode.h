#pragma once
// How a cullable is hidden when it is far from the camera.
namespace Game::Level {

enum class CullMode : int { DisableObject = 0, DisableRenderer = 1, DisableRendererAndCollider = 2 };

}  // namespace Game::Level
