// Keeps the game library non-empty while a build holds no game sources, and holds the one
// registration function the app calls for components that only content names: a static library
// drops object files nothing refers to, and their static registrations with them.
namespace Game {
int GameLibraryAnchor() { return 0; }

// Add ComponentRegistry::Register<Type>() lines here (or call a module's own registration).
void RegisterComponents() {}
}  // namespace Game
