#pragma once
// Where the game's persisted values are written: through the save owner's typed save when there is
// one (store, typed dictionary and key list at once, dropped while saving is locked), otherwise
// straight into the device key-value store, flushed at once. Reads always come from the store.
#include <string>
#include <vector>

namespace Game::Domain {

class PrefsWriter {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // The keys the typed save has recorded ("KeyList"), in recording order.
    static std::vector<std::string> KeyList();
};

}  // namespace Game::Domain
