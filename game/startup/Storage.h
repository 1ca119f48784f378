#pragma once
// An empty object installed in the root context; nothing reads it yet.
namespace Game::Managers {

class Storage {};

}  // namespace Game::Managers
