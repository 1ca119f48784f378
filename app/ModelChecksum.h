#pragma once
// A short fingerprint of the game's saved model, for replays: the same seed and input script must
// leave the same model behind, so two runs print the same checksum.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App {

// 64-bit FNV-1a of the text, as 16 lower-case hex digits.
std::string Checksum(std::string_view text);
// The checksum of the model record in the device store; none when no model was saved.
std::optional<std::string> SavedModelChecksum();

}  // namespace App
