/*
 * Reads the saved model's text from the device store and condenses it into a fixed-width hash that
 * two runs can compare.
 */
#include "app/ModelChecksum.h"

#include <cstdio>

#include "game/core/model/GameModel.h"
#include "platform/storage/KeyValueStore.h"

namespace App {

std::string Checksum(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminating null; the zero padding keeps the length the same for
    // small hashes.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

std::optional<std::string> SavedModelChecksum() {
    const std::string record = Platform::PlayerPrefs::GetString(Game::Domain::GameModel::RecordKey, "");
    if (record.empty()) return std::nullopt;
    return Checksum(record);
}

}  // namespace App
