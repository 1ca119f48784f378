/*
 * Init turns each forbidden word into a pattern in one shared list, and IsContainBadwords and
 * FilterBadwords run through that list in order. The accepted-character and special-character
 * checks do not use it, so they work without Init.
 */
#include "kit/utils/BadWordExtension.h"

#include <cstdint>

#include "platform/engine/Log.h"

namespace Dask::Utils {

namespace {
bool g_initialized = false;

// Splits UTF-8 text into its characters (a malformed byte stands for itself).
std::vector<std::string_view> Characters(std::string_view text) {
    // The pieces are views into text, so the text must outlive the result.
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A
        // character cut off by the end of the text, or followed by a byte that is not a
        // continuation byte, falls back to length 1.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

bool Contains(const std::vector<std::string_view>& set, std::string_view c) {
    for (auto s : set)
        if (s == c) return true;
    return false;
}
}  // namespace

const std::string& BadWordExtension::ACCEPT_CHARS() {
    static const std::string chars =
        " 0123456789AÁÀẢÃẠÂẤẦẨẪẬĂẮẰẲẴẶBCDĐEÉÈẺẼẸÊẾỀỂỄỆFGHIÍÌỈĨỊJKLMNOÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢPQRSTUÚÙỦŨỤƯỨỪỬỮỰVWXYÝỲ"
        "ỶỸỴZ^_"
        "aáàảãạâầấẩẫậăắằẳẵặbcdđeéèẻẽẹêếềểễệfghiíìỉĩịjklmnoóòỏõọôốồổỗộơớờởỡợpqrstuúùủũụưứừửữựvwxyýỳỷỹỵz~";
    return chars;
}

std::vector<Platform::Regex>& BadWordExtension::Matchers() {
    static std::vector<Platform::Regex> matchers;
    return matchers;
}

bool BadWordExtension::initialized() {
    return g_initialized;
}

// For "ab" the result is \b(aX*bX*)\b?, where X stands for the template's punctuation class. It
// matches "a.b" but not "a b", since the class has no space. The first \b must hold and the last
// is optional, so "abc" matches and "cab" does not.
std::string BadWordExtension::BuildPattern(std::string_view word) {
    std::string joined;
    const std::string_view tpl = PatternTemplate;
    const auto slot = tpl.find("{0}");
    for (std::string_view c : Characters(word)) {
        joined += tpl.substr(0, slot);
        joined += Platform::Regex::Escape(c);
        joined += tpl.substr(slot + 3);
    }
    return "\\b(" + joined + ")\\b?";
}

void BadWordExtension::Init(const std::optional<std::vector<std::string>>& badWords) {
    if (!badWords || badWords->empty()) return;
    // Built aside and moved in at the end, so the old patterns stay in place until the new list is
    // complete.
    std::vector<Platform::Regex> matchers;
    matchers.reserve(badWords->size());
    for (const std::string& word : *badWords) {
        if (word.empty()) continue;  // an empty pattern would match everywhere
        try {
            matchers.emplace_back(BuildPattern(word), Platform::RegexOptions::IgnoreCase);
        } catch (const Platform::RegexError& e) {
            Platform::Debug::LogError(std::string("BadWordExtension: word left out: ") + e.what());
        }
    }
    Matchers() = std::move(matchers);
    // Set even when each word was left out, so initialized does not prove that there are patterns.
    g_initialized = true;
}

bool BadWordExtension::IsContainBadwords(std::string_view input) {
    for (const auto& m : Matchers())
        if (m.IsMatch(input)) return true;
    return false;
}

std::string BadWordExtension::FilterBadwords(std::string_view input) {
    const auto& matchers = Matchers();
    if (matchers.empty() || input.empty() || !g_initialized) return std::string(input);
    // Each pattern works on the result of the one before. With the word "ab", "a.b! ok" becomes
    // "*beep* ok": the class after the last letter takes the "!" too.
    std::string text(input);
    // "$" has a meaning in a replacement; the censor text has none, so it goes in as it is.
    for (const auto& m : matchers)
        text = m.Replace(text, [](const Platform::RegexMatch&) { return std::string(CensoredText); });
    return text;
}

bool BadWordExtension::IsMatchAcceptChars(std::string_view input) {
    // Split once and kept; the views stay valid because ACCEPT_CHARS returns a static string.
    static const std::vector<std::string_view> accepted = Characters(ACCEPT_CHARS());
    for (auto c : Characters(input))
        if (!Contains(accepted, c)) return false;
    return true;
}

bool BadWordExtension::IsContainsSpecialCharacter(std::string_view input) {
    // A byte search is enough for UTF-8, as the bytes of a multi-byte character are all 0x80 or
    // above and cannot equal an ASCII sign.
    return input.find_first_of(SpecialCharacters) != std::string_view::npos;
}

void BadWordExtension::Reset() {
    Matchers().clear();
    g_initialized = false;
}

}  // namespace Dask::Utils
