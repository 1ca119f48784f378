#pragma once
// A filter for user-typed names and texts: one case-insensitive pattern per forbidden word, which
// also catches the word with punctuation slipped between its letters; matches become "*beep*".
// The caller supplies the word list. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Regex.h"

namespace Dask::Utils {

class BadWordExtension {
public:
    static constexpr std::string_view CensoredText = "*beep*";
    static constexpr std::string_view PatternTemplate = "{0}([\"!#$%&'()*+,./:;<=>?@\\^_`~-]*)";
    static constexpr std::string_view SpecialCharacters = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    static const std::string& ACCEPT_CHARS();

    // A none or empty list changes nothing; otherwise replaces the patterns, in list order.
    static void Init(const std::optional<std::vector<std::string>>& badWords);
    static bool initialized();

    static bool IsContainBadwords(std::string_view input);
    static std::string FilterBadwords(std::string_view input);
    // Every character of the input is an accepted one (an empty input passes).
    static bool IsMatchAcceptChars(std::string_view input);
    // True when the input holds at least one of SpecialCharacters.
    static bool IsContainsSpecialCharacter(std::string_view input);

    // The pattern of one word (its letters escaped, so a word with pattern characters matches
    // only itself).
    static std::string BuildPattern(std::string_view word);
    // Back to the state before any Init (tests).
    static void Reset();

private:
    static std::vector<Platform::Regex>& Matchers();
};

}  // namespace Dask::Utils
