/*
 * Turns the unpaid part of a price into saved text and back, and throws out text that cannot be
 * right. Loading runs from LoadRemaining through LoadParts to Parse, each adding a check: range,
 * presence, form. Saving writes the text whole, and an empty text means that nothing is saved,
 * which is what Clear writes.
 */
#include "game/level/places/entities/PurchaseProgress.h"

#include <charconv>

#include "game/core/model/GameModel.h"
#include "kit/core/Log.h"

namespace Game::Level {

std::optional<std::vector<int>> PurchaseProgress::Parse(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    // The bound is <= so that an empty last part is still looked at: "5_" reads 5, then starts at
    // 2, the text's size, finds nothing there and is refused. For "1500_4_0" the parts end at 4, 6
    // and 8, and start becomes 9, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('_', start), text.size());
        int value = 0;
        const char* b = text.data() + start;
        const char* e = text.data() + end;
        const auto r = std::from_chars(b, e, value);
        // The number must fill its whole part: "12x" stops at the x, and a value too big for int
        // sets an error. A minus sign passes here, so the range is left to the caller.
        if (b == e || r.ec != std::errc() || r.ptr != e) return std::nullopt;
        out.push_back(value);
        start = end + 1;
    }
    return out;
}

std::optional<std::vector<int>> PurchaseProgress::LoadParts(const Game::Domain::GameModel& model,
                                                            const std::string& id) {
    const std::string text = model.LoadPlacePurchaseProgress(id);
    if (text.empty()) return std::nullopt;
    auto parts = Parse(text);
    if (!parts) {
        Game::Log::Warning("[PurchaseProgress] PurchaseProgress" + id + " holds '" + text +
                           "', not a price; it is cleared and the full price applies");
        // Loading takes a const model yet writes to it when the text is junk, so the same warning
        // does not come back on the next load.
        Clear(const_cast<Game::Domain::GameModel&>(model), id);
    }
    return parts;
}

std::optional<int> PurchaseProgress::LoadRemaining(const Game::Domain::GameModel& model,
                                                   const std::string& id, int fullPrice) {
    auto parts = LoadParts(model, id);
    if (!parts) return std::nullopt;
    // Parse never succeeds with an empty list, so there is a first number. The supply counts
    // behind it are ignored here.
    const int remaining = parts->front();
    // Both ends are valid: with a full price of 1000, 0 and 1000 are kept while 1500 is cleared,
    // for instance after the price was lowered. Clearing drops the whole text, supply counts
    // included.
    if (remaining < 0 || remaining > fullPrice) {
        Game::Log::Warning("[PurchaseProgress] PurchaseProgress" + id + " holds " +
                           std::to_string(remaining) + ", outside 0.." + std::to_string(fullPrice) +
                           "; it is cleared");
        Clear(const_cast<Game::Domain::GameModel&>(model), id);
        return std::nullopt;
    }
    return remaining;
}

void PurchaseProgress::SaveRemaining(Game::Domain::GameModel& model, const std::string& id, int remaining) {
    model.SavePlacePurchaseProgress(id, std::to_string(remaining));
}

// The remaining price goes first, where LoadRemaining looks for it. An empty list writes an empty
// text, the same as Clear.
void PurchaseProgress::SaveParts(Game::Domain::GameModel& model, const std::string& id,
                                 const std::vector<int>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "_" : "") + std::to_string(parts[i]);
    model.SavePlacePurchaseProgress(id, text);
}

void PurchaseProgress::Clear(Game::Domain::GameModel& model, const std::string& id) {
    model.SavePlacePurchaseProgress(id, "");
}

}  // namespace Game::Level
