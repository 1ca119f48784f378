#pragma once
// Regular expressions with the features the game's text code relies on: Perl/.NET-style syntax,
// named groups "(?<name>...)", atomic groups, case-insensitive matching, and every capture of a
// group that sits inside a repetition (RegexGroup::captures, oldest first). Without Multiline,
// ^ and $ anchor at the whole text; without Singleline, "." does not match a line break.
// Positions are byte offsets into the UTF-8 text; \w and case folding are ASCII.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class RegexOptions : unsigned { None = 0, IgnoreCase = 1, Multiline = 2, Singleline = 4 };

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(RegexOptions set, RegexOptions one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexCapture {
    std::size_t index = 0;
    std::string value;
};

struct RegexGroup {
    bool success = false;
    std::size_t index = 0;
    std::string value;                   // the last capture, empty when the group did not take part
    std::vector<RegexCapture> captures;  // every capture, in the order they were made
};

class RegexMatch {
public:
    bool Success() const { return !_groups.empty() && _groups[0].success; }
    std::size_t Index() const { return Group(0).index; }
    std::size_t Length() const { return Group(0).value.size(); }
    const std::string& Value() const { return Group(0).value; }
    // A group that does not exist reads as unsuccessful and empty.
    const RegexGroup& Group(std::size_t number) const;
    const RegexGroup& Group(const std::string& name) const;
    std::size_t GroupCount() const { return _groups.size(); }

private:
    friend class Regex;
    std::vector<RegexGroup> _groups;
    std::map<std::string, RegexGroup, std::less<>> _named;
};

class Regex {
public:
    // Throws RegexError for a pattern that does not compile.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    ~Regex();
    Regex(const Regex&);
    Regex& operator=(const Regex&);
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // A match that would take too long (runaway backtracking) is logged and counts as no match.
    bool IsMatch(std::string_view input) const;
    RegexMatch Match(std::string_view input, std::size_t start = 0) const;
    std::vector<RegexMatch> Matches(std::string_view input) const;
    // Replaces every match. In `replacement`, $0..$99 and ${name} insert groups, $& the match and
    // $$ a dollar sign; anything else is literal.
    std::string Replace(std::string_view input, std::string_view replacement) const;
    std::string Replace(std::string_view input,
                        const std::function<std::string(const RegexMatch&)>& evaluator) const;

    // Escapes every character with a meaning in a pattern (and white space), so the text matches
    // itself literally.
    static std::string Escape(std::string_view text);

    const std::string& Pattern() const;

private:
    struct Impl;
    std::shared_ptr<const Impl> _impl;
};

}  // namespace Platform
