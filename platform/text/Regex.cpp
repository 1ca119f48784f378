// Repeated-group captures need Boost's extra-capture bookkeeping. It changes the layout of the
// matcher's types, so this file matches only through its own iterator type (a span iterator),
// which the prebuilt Boost library never instantiates.
#define BOOST_REGEX_MATCH_EXTRA 1
#include "platform/text/Regex.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <cctype>
#include <span>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
using It = std::span<const char>::iterator;
using BoostMatch = boost::match_results<It>;

// Gives both Group overloads something to refer to when a group is missing. The static lives until
// the program ends, so this reference outlasts the match that was asked.
const RegexGroup& EmptyGroup() {
    static const RegexGroup empty;
    return empty;
}

// Names of the named groups, read from the pattern: (?<name>...), (?'name'...), (?P<name>...).
std::vector<std::string> GroupNames(std::string_view p) {
    std::vector<std::string> names;
    bool inClass = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        // An escaped character is skipped whole, so "\\(" opens no group and "\\[" opens no class.
        if (c == '\\') {
            ++i;
            continue;
        }
        // Inside [...] a parenthesis is an ordinary character, so nothing there can name a group.
        if (inClass) {
            if (c == ']') inClass = false;
            continue;
        }
        if (c == '[') {
            inClass = true;
            if (i + 1 < p.size() && p[i + 1] == ']') ++i;  // "[]...]" keeps the first ']'
            continue;
        }
        if (c != '(' || i + 2 >= p.size() || p[i + 1] != '?') continue;
        std::size_t at = i + 2;
        if (p[at] == 'P') ++at;
        if (at >= p.size()) break;
        char open = p[at];
        if (open != '<' && open != '\'') continue;
        char close = open == '<' ? '>' : '\'';
        if (at + 1 < p.size() && (p[at + 1] == '=' || p[at + 1] == '!')) continue;  // look-behind
        auto end = p.find(close, at + 1);
        // The constructor compiles the pattern before it asks for the names, so a malformed one
        // has normally been refused by now.
        if (end == std::string_view::npos) break;
        std::string name(p.substr(at + 1, end - at - 1));
        // A name shared by several groups is listed once, because Convert stores one entry per
        // name.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

}  // namespace

namespace {

// Captures are kept only inside the match's own span: when a search goes on from match to match,
// the library's capture lists also hold those of the earlier matches.
RegexGroup ToGroup(const boost::sub_match<It>& sub, It begin, It matchFirst, It matchLast) {
    RegexGroup g;
    g.success = sub.matched;
    // A group that took no part keeps index 0, an empty value and no captures; only success tells
    // it apart from a group that matched empty text.
    if (!sub.matched) return g;
    g.index = static_cast<std::size_t>(sub.first - begin);
    g.value.assign(sub.first, sub.second);
    // For "(a|b)+" on "ab" the value is "b", while the captures are "a" at 0 and "b" at 1.
    for (const auto& cap : sub.captures()) {
        if (cap.first < matchFirst || cap.second > matchLast) continue;
        g.captures.push_back(
            {static_cast<std::size_t>(cap.first - begin), std::string(cap.first, cap.second)});
    }
    return g;
}

// match_extra asks Boost to record every pass of a repeated group, which ToGroup reads through
// captures(). IsMatch goes without it, as it needs only a yes or no.
const boost::match_flag_type kMatchFlags = boost::match_default | boost::match_extra;

// Boost refuses a quantifier on a word-boundary assertion, which the game's patterns use
// ("\\b?" at the end of the word filter). An optional assertion always holds, so "\\b?" and
// "\\b*" drop out and "\\b+" is the assertion itself.
std::string AdaptPattern(std::string_view p) {
    std::string out;
    out.reserve(p.size());
    bool inClass = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            char e = p[i + 1];
            // Inside a class "\\b" is a backspace, so only assertions outside one are rewritten:
            // "bad\\b?" becomes "bad", and "\\b+x" becomes "\\bx".
            if (!inClass && (e == 'b' || e == 'B') && i + 2 < p.size() &&
                (p[i + 2] == '?' || p[i + 2] == '*' || p[i + 2] == '+')) {
                std::size_t after = i + 3;
                if (after < p.size() && (p[after] == '?' || p[after] == '+')) ++after;  // lazy or possessive
                if (p[i + 2] == '+') out.append(p.substr(i, 2));
                // The loop's own ++i then lands on the first character after the quantifier.
                i = after - 1;
                continue;
            }
            // Other escapes are copied as a pair, so an escaped bracket cannot change inClass. A
            // lone backslash at the end of the pattern does not get here; it is copied as it is
            // and left for Boost to judge.
            out.append(p.substr(i, 2));
            ++i;
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
        } else if (c == '[') {
            inClass = true;
            out += c;
            // A ']' straight after "[" or "[^" is a member of the class, not its end; copying it
            // here keeps it from clearing inClass.
            if (i + 1 < p.size() && p[i + 1] == '^') out += p[++i];
            if (i + 1 < p.size() && p[i + 1] == ']') out += p[++i];
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

// The compiled state behind a Regex. It is not modified once the constructor has stored it, which
// lets copies of a Regex share it.
struct Regex::Impl {
    std::string pattern;
    boost::regex re;
    std::vector<std::string> names;

    // Copies a successful Boost match into strings and offsets, so the result does not refer to
    // the input text. begin must be the start of the whole text even when the search began later,
    // because offsets are counted from it.
    RegexMatch Convert(const BoostMatch& m, It begin) const {
        RegexMatch out;
        out._groups.reserve(m.size());
        const It first = m[0].first, last = m[0].second;
        for (std::size_t i = 0; i < m.size(); ++i)
            out._groups.push_back(ToGroup(m[static_cast<int>(i)], begin, first, last));
        for (const auto& name : names) out._named[name] = ToGroup(m[name.c_str()], begin, first, last);
        return out;
    }

    // Runs `body`, turning Boost's "too complex" and similar run-time errors into a logged no-match.
    template <class F>
    bool Guarded(F&& body) const {
        try {
            body();
            return true;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[Regex] matching gave up: ") + e.what());
            // An exception leaves body before its assignment is done, so found in IsMatch and
            // Match is still false.
            return false;
        }
    }
};

// The reference points into this match and is valid only as long as the match is, unless it is the
// shared empty group.
const RegexGroup& RegexMatch::Group(std::size_t number) const {
    return number < _groups.size() ? _groups[number] : EmptyGroup();
}

const RegexGroup& RegexMatch::Group(const std::string& name) const {
    auto it = _named.find(name);
    return it == _named.end() ? EmptyGroup() : it->second;
}

// Compiles the adapted pattern but keeps the caller's text, which is what Pattern() returns and
// what the group names are read from.
Regex::Regex(std::string_view pattern, RegexOptions options) {
    auto impl = std::make_shared<Impl>();
    impl->pattern = std::string(pattern);
    boost::regex::flag_type flags = boost::regex::perl;
    if (HasOption(options, RegexOptions::IgnoreCase)) flags |= boost::regex::icase;
    // Boost's Perl syntax lets ^ and $ match at inner line breaks by default, so leaving out
    // Multiline has to be turned into an explicit flag.
    if (!HasOption(options, RegexOptions::Multiline)) flags |= boost::regex::no_mod_m;
    flags |= HasOption(options, RegexOptions::Singleline) ? boost::regex::mod_s : boost::regex::no_mod_s;
    try {
        impl->re.assign(AdaptPattern(impl->pattern), flags);
    } catch (const std::exception& e) {
        throw RegexError("invalid pattern: " + std::string(e.what()));
    }
    impl->names = GroupNames(pattern);
    _impl = std::move(impl);
}

// Copies share one Impl through the shared_ptr. A moved-from Regex has none, so it may only be
// assigned to or destroyed.
Regex::~Regex() = default;
Regex::Regex(const Regex&) = default;
Regex& Regex::operator=(const Regex&) = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

const std::string& Regex::Pattern() const {
    return _impl->pattern;
}

bool Regex::IsMatch(std::string_view input) const {
    std::span<const char> text(input.data(), input.size());
    bool found = false;
    _impl->Guarded(
        [&] { found = boost::regex_search(text.begin(), text.end(), _impl->re, boost::match_default); });
    return found;
}

RegexMatch Regex::Match(std::string_view input, std::size_t start) const {
    std::span<const char> text(input.data(), input.size());
    // A start equal to the size is allowed, since a pattern may match the empty text at the end.
    if (start > input.size()) return {};
    BoostMatch m;
    bool found = false;
    boost::match_flag_type flags = kMatchFlags;
    // Tells Boost that the character before start exists and may be looked at. With start 3 in
    // "foobar", "\\b" then rightly fails before "bar".
    if (start > 0) flags |= boost::match_prev_avail;
    _impl->Guarded([&] {
        found = boost::regex_search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), m,
                                    _impl->re, flags, text.begin());
    });
    if (!found) return {};
    return _impl->Convert(m, text.begin());
}

std::vector<RegexMatch> Regex::Matches(std::string_view input) const {
    std::vector<RegexMatch> out;
    std::span<const char> text(input.data(), input.size());
    _impl->Guarded([&] {
        // The iterator yields matches from left to right without overlap and moves on by itself
        // after an empty match, so the loop ends.
        boost::regex_iterator<It> it(text.begin(), text.end(), _impl->re, kMatchFlags), end;
        for (; it != end; ++it) out.push_back(_impl->Convert(*it, text.begin()));
    });
    return out;
}

std::string Regex::Replace(std::string_view input,
                           const std::function<std::string(const RegexMatch&)>& evaluator) const {
    // All matches are collected before the first evaluator call, so the evaluator runs outside
    // Guarded and its exceptions reach the caller.
    auto matches = Matches(input);
    if (matches.empty()) return std::string(input);
    std::string out;
    std::size_t at = 0;
    for (const auto& m : matches) {
        // Copies the text between the previous match and this one, which relies on matches being
        // in order. Replacing "\\d+" by "#" in "a1b22" appends "a", "#", "b", "#", and at ends on
        // 5.
        out.append(input.substr(at, m.Index() - at));
        out += evaluator(m);
        at = m.Index() + m.Length();
    }
    out.append(input.substr(at));
    return out;
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    if (replacement.find('$') == std::string_view::npos)
        return Replace(input, [&](const RegexMatch&) { return std::string(replacement); });
    return Replace(input, [&](const RegexMatch& m) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            // A '$' at the very end has nothing to introduce and stays literal.
            if (c != '$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (next == '&') {
                out += m.Value();
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(next))) {
                // Reads at most two digits: "$123" inserts group 12 followed by a literal 3. Both
                // digits are taken even if there is no such group, in which case nothing is
                // inserted; "${1}2" puts a 2 after group 1.
                std::size_t j = i + 1, number = 0;
                while (j < replacement.size() && j < i + 3 &&
                       std::isdigit(static_cast<unsigned char>(replacement[j])))
                    number = number * 10 + static_cast<std::size_t>(replacement[j++] - '0');
                out += m.Group(number).value;
                i = j - 1;
            } else if (next == '{') {
                auto end = replacement.find('}', i + 2);
                // Without a closing brace only the '$' is consumed here; the rest follows as
                // literal text.
                if (end == std::string_view::npos) {
                    out += c;
                    continue;
                }
                std::string name(replacement.substr(i + 2, end - i - 2));
                // A name made up of digits selects by number, any other by name; an unknown group
                // inserts nothing.
                bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
                out +=
                    numeric ? m.Group(static_cast<std::size_t>(std::stoul(name))).value : m.Group(name).value;
                i = end;
            } else {
                out += c;
            }
        }
        return out;
    });
}

std::string Regex::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        switch (c) {
            case '\\':
            case '*':
            case '+':
            case '?':
            case '|':
            case '{':
            case '}':
            case '[':
            case ']':
            case '(':
            case ')':
            case '^':
            case '$':
            case '.':
            case '#':
            case ' ':
                out += '\\';
                out += c;
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace Platform
