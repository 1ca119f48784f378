// Keeps the game library non-empty while a build holds no game sources, and holds the one
// registration function the app calls for components that only content names: a static library
// drops object files nothing refers to, and their static registrations with them.
namespace Game {
int GameLibraryAnchor() {
    return 0;
}

// Components register themselves with REGISTER_COMPONENT in their own .cpp (the libraries are
// linked whole); this stays for registrations that need code to run first.
void RegisterComponents() {}
}  // namespace Game
