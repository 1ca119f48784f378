#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/FontCache.h"

namespace Platform {

namespace {

std::shared_ptr<Font> FontFor(const TextStyle& s) {
    return FontCache::Get(s.bold, s.italic, s.size);
}

int Width(const TextStyle& s, std::string_view text) {
    const auto f = FontFor(s);
    return f ? f->MeasureWidth(text) : 0;
}

// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

class LineBuilder {
public:
    LineBuilder(int maxWidth, int maxHeight) : _maxWidth(maxWidth), _maxHeight(maxHeight) {}

    bool Fits(int w) const { return _maxWidth <= 0 || _x + _pendingSpace + w <= _maxWidth; }
    bool LineEmpty() const { return _line.pieces.empty(); }

    void Space(const TextStyle& style, std::string_view spaces) {
        if (LineEmpty() && _wrapped) return;  // a wrapped line starts at its first word
        // Held back until a word follows on this line: trailing spaces take no width.
        _pendingText.append(spaces);
        _pendingStyle = style;
        _pendingSpace = Width(style, _pendingText);
    }

    void Place(const TextStyle& style, std::string_view text, std::string_view sprite, int w) {
        if (!_pendingText.empty()) {
            Add(_pendingStyle, _pendingText, {}, _pendingSpace);
            _pendingText.clear();
            _pendingSpace = 0;
        }
        Add(style, text, sprite, w);
    }

    void Break(const TextStyle& style, bool wrapped) {
        Touch(style);
        _pendingText.clear();
        _pendingSpace = 0;
        _line.y = _result.height;
        _result.height += _line.height;
        _result.width = std::max(_result.width, _line.width);
        _result.lines.push_back(std::move(_line));
        _line = {};
        _x = 0;
        _wrapped = wrapped;
    }

    TextLayoutResult Finish(const TextStyle& lastStyle) {
        Break(lastStyle, false);
        _result.overflowsHeight = _result.height > _maxHeight;
        return std::move(_result);
    }

    // The line's height covers the style's even when the line holds nothing of it.
    void Touch(const TextStyle& style) {
        _line.height = std::max(_line.height, TextLayout::LineHeight(style));
        _line.ascent = std::max(_line.ascent, TextLayout::Ascent(style));
    }

private:
    void Add(const TextStyle& style, std::string_view text, std::string_view sprite, int w) {
        Touch(style);
        auto& pieces = _line.pieces;
        // Neighbouring text of one style is one piece, so it renders with its kerning.
        if (!pieces.empty() && sprite.empty() && pieces.back().sprite.empty() &&
            pieces.back().style == style) {
            pieces.back().text.append(text);
            pieces.back().width += w;
        } else {
            pieces.push_back(LayoutPiece{std::string(text), std::string(sprite), style, _x, w});
        }
        _x += w;
        _line.width = _x;
    }

    int _maxWidth, _maxHeight;
    int _x = 0;
    bool _wrapped = false;
    std::string _pendingText;
    TextStyle _pendingStyle;
    int _pendingSpace = 0;
    LayoutLine _line;
    TextLayoutResult _result;
};

void PlaceWord(LineBuilder& b, const TextStyle& style, std::string_view word, int maxWidth) {
    const int w = Width(style, word);
    if (b.Fits(w)) return b.Place(style, word, {}, w);
    if (!b.LineEmpty()) b.Break(style, true);
    if (b.Fits(w)) return b.Place(style, word, {}, w);
    // Wider than the whole box: as many characters per line as fit, at least one.
    while (!word.empty()) {
        size_t take = 0;
        int takeWidth = 0;
        for (size_t i = 0; i < word.size();) {
            const size_t next =
                std::min(word.size(), i + CodePointLength(static_cast<unsigned char>(word[i])));
            const int cw = Width(style, word.substr(0, next));
            if (take > 0 && cw > maxWidth) break;
            take = next;
            takeWidth = cw;
            i = next;
        }
        b.Place(style, word.substr(0, take), {}, takeWidth);
        word.remove_prefix(take);
        if (!word.empty()) b.Break(style, true);
    }
}

}  // namespace

int TextLayout::LineHeight(const TextStyle& style) {
    const auto f = FontFor(style);
    return f ? f->LineHeight() : style.size;
}

int TextLayout::Ascent(const TextStyle& style) {
    const auto f = FontFor(style);
    return f ? f->Ascent() : style.size;
}

TextSize TextLayout::Measure(std::string_view text, const TextStyle& style) {
    return Measure(std::vector<TextRun>{TextRun{std::string(text), style, {}}});
}

TextSize TextLayout::Measure(const std::vector<TextRun>& runs) {
    const auto r = Layout(runs, 0);
    return {r.width, r.height};
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, int maxWidth,
                                    int maxHeight) {
    return Layout(std::vector<TextRun>{TextRun{std::string(text), style, {}}}, maxWidth, maxHeight);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, int maxWidth, int maxHeight) {
    LineBuilder b(maxWidth, maxHeight);
    TextStyle last = runs.empty() ? TextStyle{} : runs.front().style;
    for (const auto& run : runs) {
        last = run.style;
        if (run.IsSprite()) {
            const int side = LineHeight(run.style);
            if (!b.Fits(side) && !b.LineEmpty()) b.Break(run.style, true);
            b.Place(run.style, {}, run.sprite, side);
            continue;
        }
        b.Touch(run.style);
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                b.Break(run.style, false);
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest.front() == ' ';
            size_t n = 0;
            while (n < rest.size() && rest[n] != '\n' && (rest[n] == ' ') == space) ++n;
            if (space)
                b.Space(run.style, rest.substr(0, n));
            else
                PlaceWord(b, run.style, rest.substr(0, n), maxWidth);
            rest.remove_prefix(n);
        }
    }
    return b.Finish(last);
}

Image TextLayout::Render(const TextLayoutResult& layout, TextAlign align, int boxWidth, int boxHeight) {
    const int w = std::max(layout.width, boxWidth);
    const int h = std::max(layout.height, boxHeight);
    Image out(w, h);
    if (out.Empty()) return out;
    for (const auto& line : layout.lines) {
        int offset = 0;
        if (align == TextAlign::Center) offset = (w - line.width) / 2;
        if (align == TextAlign::Right) offset = w - line.width;
        for (const auto& piece : line.pieces) {
            if (piece.text.empty()) continue;
            const auto font = FontFor(piece.style);
            if (!font) continue;
            const Image glyphs = font->Render(piece.text, piece.style.color);
            out.Draw(glyphs, offset + piece.x, line.y + line.ascent - font->Ascent());
        }
    }
    return out;
}

}  // namespace Platform
