#pragma once
// Loads a world's layout ("Json/Moorvale<world>" under the content folder, a JSON list of places)
// while the world scene comes in. This version reads and checks the layout and reports its
// progress to the scene manager; the places themselves are created once their templates exist.
// A missing or malformed layout is logged and reported as false: the caller must not go on as if
// the world had loaded.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/level/places/MoorvalePlace.h"
#include "platform/async/Task.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class MoorvalePlacesManager : public Platform::MonoBehaviour {
public:
    Platform::Async::Task<bool> LoadMoorvalePlacesFromJson(int world);
    void LoadEventStaticEnvironment() {}

    // The layout read by the last successful load.
    const std::vector<MoorvalePlace>& Places() const { return _places; }

    static std::filesystem::path LayoutPath(int world);
    // None (with the reason in error) when the text is not a list of places.
    static std::optional<std::vector<MoorvalePlace>> ParseLayout(const std::string& text, std::string& error);

private:
    std::vector<MoorvalePlace> _places;
};

}  // namespace Game::Level
