// Keeps the game library non-empty while a build holds no game sources.
namespace Game {
int GameLibraryAnchor() { return 0; }
}  // namespace Game
