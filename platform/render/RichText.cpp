/*
 * Splits marked-up text into runs of one style in a single pass. Plain bytes gather in a buffer,
 * and a tag that takes effect first flushes them as a run under the current style, then changes
 * the style or adds a sprite. Openers push the earlier style on a stack for their closer to
 * restore; a tag that fails its checks is copied through as text. When sources are wanted, they
 * gain one entry for each run, so both lists share their indices.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace Platform {

namespace {

// The copy keeps the length, so positions found in it also fit the original text. SpriteName and
// the quad branch match keys in it and cut the values, with their case intact, from the original.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Just a matching pair is removed: a lone quote stays, and so do spaces inside the quotes.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The sprite's name from the text after "sprite": ="x", =x, name="x", name=x (with spaces).
std::string SpriteName(std::string_view rest) {
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == '=') return std::string(Unquote(rest.substr(1)));
    const std::string lower = Lower(rest);
    for (const char* key : {"name", "index"}) {
        const std::string k(key);
        if (lower.rfind(k, 0) == 0) {
            std::string_view after = Trim(rest.substr(k.size()));
            if (!after.empty() && after.front() == '=') {
                after = Trim(after.substr(1));
                // Only the first attribute's value: stop at the closing quote or a space.
                if (!after.empty() && (after.front() == '"' || after.front() == '\'')) {
                    // A value whose closing quote is missing gives an empty name, which leaves the
                    // whole tag as text.
                    const auto end = after.find(after.front(), 1);
                    if (end != std::string_view::npos) return std::string(after.substr(1, end - 1));
                    return {};
                }
                // Without a space, find returns npos and substr takes everything.
                return std::string(after.substr(0, after.find(' ')));
            }
        }
    }
    return {};
}

}  // namespace

bool RichText::ParseColor(std::string_view text, Color32& out) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        const auto hex = text.substr(1);
        // Checked up front, so byte and the digit sums below cannot meet the -1 that Hex returns
        // for other characters.
        for (char c : hex)
            if (Hex(c) < 0) return false;
        auto byte = [&](size_t i) { return uint8_t(Hex(hex[i]) * 16 + Hex(hex[i + 1])); };
        if (hex.size() == 3) {
            // Times 17 doubles the digit: f gives 255 and 8 gives 136, as ff and 88 would.
            out = {uint8_t(Hex(hex[0]) * 17), uint8_t(Hex(hex[1]) * 17), uint8_t(Hex(hex[2]) * 17), 255};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t(255)};
            return true;
        }
        return false;
    }
    static const std::pair<const char*, Color32> kNames[] = {
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},      {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},     {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}}, {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},  {"cyan", {0, 255, 255, 255}},   {"magenta", {255, 0, 255, 255}},
    };
    const std::string lower = Lower(text);
    for (const auto& [name, c] : kNames)
        if (lower == name) {
            out = c;
            return true;
        }
    // On failure out keeps its earlier value.
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base,
                                     std::vector<std::vector<int>>* sources) {
    enum class Kind { Bold, Italic, Color, Size };
    struct Open {
        Kind kind;
        TextStyle before;
    };
    std::vector<TextRun> runs;
    std::vector<Open> open;
    TextStyle style = base;
    std::string text;
    std::vector<int> textSource;
    if (sources) sources->clear();
    // Text bytes copied from the markup, remembering where each came from.
    auto take = [&](size_t from, size_t count) {
        text.append(markup.substr(from, count));
        if (sources)
            for (size_t k = 0; k < count; ++k) textSource.push_back(static_cast<int>(from + k));
    };

    auto flush = [&] {
        // With nothing pending no run is added, so an opener followed directly by its closer
        // leaves no trace.
        if (text.empty()) return;
        // Equal neighbours merge: for the letter a, an empty bold pair and the letter c there is
        // one run, ac, with source indices 0 and 8.
        if (!runs.empty() && !runs.back().IsSprite() && runs.back().style == style) {
            runs.back().text += text;
            if (sources) sources->back().insert(sources->back().end(), textSource.begin(), textSource.end());
        } else {
            runs.push_back(TextRun{text, style, {}, 0});
            if (sources) sources->push_back(textSource);
        }
        text.clear();
        textSource.clear();
    };
    // A closer restores the style from before its opener, and drops tags opened inside it.
    auto close = [&](Kind kind) {
        // Searches from the innermost opener. When bold is closed with italic still open inside
        // it, both end, and a later italic closer stays as text unless an outer italic is open.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].kind != kind) continue;
            flush();
            style = open[i].before;
            open.resize(i);
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            take(i++, 1);
            continue;
        }
        const size_t end = markup.find('>', i + 1);
        if (end == std::string_view::npos) {
            // No closing bracket follows, so the remainder cannot hold a tag.
            take(i, markup.size() - i);
            break;
        }
        const std::string_view tag = markup.substr(i + 1, end - i - 1);
        const std::string lower = Lower(tag);
        bool handled = false;
        if (lower == "b" || lower == "i") {
            // The flush comes before the style change; otherwise the pending text would take on
            // the new style.
            flush();
            open.push_back({lower == "b" ? Kind::Bold : Kind::Italic, style});
            (lower == "b" ? style.bold : style.italic) = true;
            handled = true;
        } else if (lower == "/b") {
            handled = close(Kind::Bold);
        } else if (lower == "/i") {
            handled = close(Kind::Italic);
        } else if (lower == "/color") {
            handled = close(Kind::Color);
        } else if (lower == "/size") {
            handled = close(Kind::Size);
        } else if (lower.rfind("color=", 0) == 0) {
            Color32 c;
            // Validated before the flush and push, so a bad colour changes nothing.
            if (ParseColor(tag.substr(6), c)) {
                flush();
                open.push_back({Kind::Color, style});
                style.color = c;
                handled = true;
            }
        } else if (lower.rfind("size=", 0) == 0) {
            const std::string_view v = Unquote(tag.substr(5));
            int px = 0;
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), px);
            // The whole value has to be a number from 1 to 512: with 12px the parse stops before
            // the end, and 0 or 513 fails the range.
            if (ec == std::errc() && p == v.data() + v.size() && px > 0 && px <= 512) {
                flush();
                open.push_back({Kind::Size, style});
                style.size = px;
                handled = true;
            }
        } else if (lower.rfind("quad ", 0) == 0) {
            // name=X size=N[%] width=W /: the size in pixels (a percentage of the font size).
            std::string_view rest = tag.substr(5);
            if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
            const std::string lowRest = Lower(rest);
            const auto value = [&](std::string_view key) -> std::string_view {
                const auto at = lowRest.find(std::string(key) + "=");
                if (at == std::string::npos) return {};
                std::string_view v = rest.substr(at + key.size() + 1);
                return Unquote(v.substr(0, v.find(' ')));
            };
            const std::string_view name = value("name"), sizeText = value("size");
            double px = 0;
            const bool percent = !sizeText.empty() && sizeText.back() == '%';
            const std::string_view digits = percent ? sizeText.substr(0, sizeText.size() - 1) : sizeText;
            const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), px);
            // The percentage is of the size in force at the tag, not of the base size: 50% inside
            // size 24 becomes 12 pixels.
            if (percent) px = px * style.size / 100.0;
            if (!name.empty() && ec == std::errc() && p == digits.data() + digits.size() && px > 0 &&
                px <= 512) {
                flush();
                // Rounded to whole pixels with at least one, since 0 in quad marks a sprite: 10.5
                // gives 11 and 0.3 gives 1.
                runs.push_back(
                    TextRun{{}, style, std::string(name), std::max(1, static_cast<int>(px + 0.5))});
                if (sources) sources->push_back({static_cast<int>(i)});
                handled = true;
            }
        } else if (lower.rfind("sprite", 0) == 0) {
            std::string_view rest = tag.substr(6);
            if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
            // The prefix test also lets longer words in; sprites leaves an s here, which yields no
            // name and stays as text.
            std::string name = SpriteName(rest);
            if (!name.empty()) {
                flush();
                runs.push_back(TextRun{{}, style, std::move(name), 0});
                if (sources) sources->push_back({static_cast<int>(i)});
                handled = true;
            }
        }
        // Copies the tag with both brackets, so its bytes keep their own source indices.
        if (!handled) take(i, end - i + 1);
        i = end + 1;
    }
    // Text after the last tag is still pending; openers left without a closer stay in force up to
    // here.
    flush();
    return runs;
}

}  // namespace Platform
