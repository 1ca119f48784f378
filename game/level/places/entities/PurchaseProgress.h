#pragma once
// The price still to pay of a place under purchase or upgrade, kept under "PurchaseProgress" + id
// so that quitting half-way through a payment keeps what was paid. The text is the remaining price
// as a decimal number; areas add their supply counts after it, joined by "_".
#include <optional>
#include <string>
#include <vector>

namespace Game::Domain {
class GameModel;
}

namespace Game::Level {

class PurchaseProgress {
public:
    // The saved remaining price when it is a number in [0, fullPrice]; none when nothing is saved.
    // Junk (not numbers, or out of range) is logged, cleared and read as none.
    static std::optional<int> LoadRemaining(const Game::Domain::GameModel& model, const std::string& id,
                                            int fullPrice);
    // The "_"-joined numbers of the text, none (logged and cleared) when any part is not a number.
    static std::optional<std::vector<int>> LoadParts(const Game::Domain::GameModel& model,
                                                     const std::string& id);
    static void SaveRemaining(Game::Domain::GameModel& model, const std::string& id, int remaining);
    static void SaveParts(Game::Domain::GameModel& model, const std::string& id,
                          const std::vector<int>& parts);
    static void Clear(Game::Domain::GameModel& model, const std::string& id);
    // "1500_4_0" -> {1500, 4, 0}; none when a part is empty or not a whole number.
    static std::optional<std::vector<int>> Parse(const std::string& text);
};

}  // namespace Game::Level
