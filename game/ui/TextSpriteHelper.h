#pragma once
// Puts a world's cash icon into a rich-text label. Texts write the coin as "<sprite=0>"; the
// label's inline sprites are then taken from that world's cash sprite sheet.
#include <string>

#include "platform/ui/Text.h"

namespace Game::UI {

class TextSpriteHelper {
public:
    TextSpriteHelper() = delete;
    // World 1 and 2 have a sheet; any other world keeps its label as it is (and is logged).
    static void AssignCashIcon(Platform::UI::Text* label, int hotelNumber);
    static std::string GetCashIconString(int hotelNumber);
    // The sheet a world's coin comes from, "" for a world without one.
    static std::string CashSheetPath(int hotelNumber);
    static void ResetForTests();
};

}  // namespace Game::UI
