#pragma once
// A stand-in picture for a sprite that has none: a disc in a colour taken from the name's hash
// with the name's first letter on it, so every missing icon still shows something a player (or
// a tester) can tell apart. The same name always gives the same picture.
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace Platform {

class IconGenerator {
public:
    static Image Generate(std::string_view name, int size = 128);
    // A saturated, mid-bright colour; stable across runs and machines (FNV-1a of the name).
    static Color32 ColorFor(std::string_view name);
    // The first letter or digit, upper-cased; empty when the name has none.
    static std::string LetterFor(std::string_view name);
};

}  // namespace Platform
