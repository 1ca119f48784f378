/*
 * Breaks styled runs into lines of positioned pieces, then turns those lines into glyph placements
 * or a finished image. The Layout overloads feed the runs to a LineBuilder, which tracks the pen,
 * holds spaces back and closes lines; Measure is a layout without a width limit that keeps just
 * the size. Place and Render both start from the finished result and look the fonts up again by
 * each piece's style, so a piece's style must stay the one it was measured with.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/FontCache.h"

namespace Platform {

namespace {

std::shared_ptr<Font> FontFor(const TextStyle& s) {
    return FontCache::Get(s.bold, s.italic, s.size);
}

// Text whose font is unavailable counts as 0 wide, while LineHeight and Ascent fall back to the
// style's size, so its line still has a height.
int Width(const TextStyle& s, std::string_view text) {
    const auto f = FontFor(s);
    return f ? f->MeasureWidth(text) : 0;
}

// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t CodePointLength(unsigned char lead) {
    // Judges by the lead byte alone: 0x41 gives 1, 0xE2 gives 3, and a stray continuation byte
    // such as 0x82 gives 1, so a walk over broken text still moves on. The caller must clamp the
    // result to the end of the text.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Builds the result one line at a time: _x is the pen on the open line, the pending members hold
// spaces not yet placed, and _result holds the closed lines. Finish comes last, because it moves
// the result out.
class LineBuilder {
public:
    LineBuilder(int maxWidth, int maxHeight) : _maxWidth(maxWidth), _maxHeight(maxHeight) {}

    // Held spaces count, since they would be placed before the word. With a limit of 100, the pen
    // at 60 and a space of 5, a word of 35 still fits and one of 36 does not.
    bool Fits(int w) const { return _maxWidth <= 0 || _x + _pendingSpace + w <= _maxWidth; }
    bool LineEmpty() const { return _line.pieces.empty(); }

    void Space(const TextStyle& style, std::string_view spaces, const int* src) {
        if (LineEmpty() && _wrapped) return;  // a wrapped line starts at its first word
        // Held back until a word follows on this line: trailing spaces take no width.
        _pendingText.append(spaces);
        if (src) _pendingSource.insert(_pendingSource.end(), src, src + spaces.size());
        // Held spaces are measured together in the latest style, so spaces from two neighbouring
        // runs become one piece in the second run's style.
        _pendingStyle = style;
        _pendingSpace = Width(style, _pendingText);
    }

    void Place(const TextStyle& style, std::string_view text, std::string_view sprite, int w, const int* src,
               size_t srcCount) {
        if (!_pendingText.empty()) {
            Add(_pendingStyle, _pendingText, {}, _pendingSpace,
                _pendingSource.empty() ? nullptr : _pendingSource.data(), _pendingSource.size());
            _pendingText.clear();
            _pendingSource.clear();
            _pendingSpace = 0;
        }
        Add(style, text, sprite, w, src, srcCount);
    }

    // Closes the open line even when it is empty; Touch then gives a blank line its height. Spaces
    // still held are dropped. The wrapped flag makes Space swallow leading spaces after a wrap but
    // keep them after a '\n'.
    void Break(const TextStyle& style, bool wrapped) {
        Touch(style);
        _pendingText.clear();
        _pendingSource.clear();
        _pendingSpace = 0;
        _line.y = _result.height;
        _result.height += _line.height;
        _result.width = std::max(_result.width, _line.width);
        _result.lines.push_back(std::move(_line));
        // Moving leaves the line's plain numbers unchanged, so without this reset the next line
        // would inherit the old height and ascent.
        _line = {};
        _x = 0;
        _wrapped = wrapped;
    }

    // The last line has no '\n' to close it, so it is closed here. Text ending in '\n' thus gains
    // an empty last line, and no runs at all still give one line.
    TextLayoutResult Finish(const TextStyle& lastStyle) {
        Break(lastStyle, false);
        _result.overflowsHeight = _result.height > _maxHeight;
        return std::move(_result);
    }

    // Must directly follow the Place of the sprite it marks, as it changes the last piece of the
    // open line.
    void MarkQuad() { _line.pieces.back().quad = true; }
    void MarkSplitWord() { _result.splitWord = true; }

    // The line's height covers the style's even when the line holds nothing of it.
    void Touch(const TextStyle& style) {
        _line.height = std::max(_line.height, TextLayout::LineHeight(style));
        _line.ascent = std::max(_line.ascent, TextLayout::Ascent(style));
    }

private:
    void Add(const TextStyle& style, std::string_view text, std::string_view sprite, int w, const int* src,
             size_t srcCount) {
        Touch(style);
        auto& pieces = _line.pieces;
        // Neighbouring text of one style is one piece, so it renders with its kerning.
        if (!pieces.empty() && sprite.empty() && pieces.back().sprite.empty() &&
            pieces.back().style == style) {
            pieces.back().text.append(text);
            pieces.back().width += w;
        } else {
            // x is the pen before this piece, without alignment; Place and Render add the line's
            // offset later.
            pieces.push_back(LayoutPiece{std::string(text), std::string(sprite), style, _x, w, {}, false});
        }
        if (src) pieces.back().source.insert(pieces.back().source.end(), src, src + srcCount);
        _x += w;
        _line.width = _x;
    }

    int _maxWidth, _maxHeight;
    int _x = 0;
    bool _wrapped = false;
    std::string _pendingText;
    std::vector<int> _pendingSource;
    TextStyle _pendingStyle;
    int _pendingSpace = 0;
    LayoutLine _line;
    TextLayoutResult _result;
};

void PlaceWord(LineBuilder& b, const TextStyle& style, std::string_view word, int maxWidth, const int* src) {
    const int w = Width(style, word);
    if (b.Fits(w)) return b.Place(style, word, {}, w, src, word.size());
    if (!b.LineEmpty()) b.Break(style, true);
    // After a break the pen and the held spaces are gone, so this asks whether the word fits on a
    // line of its own.
    if (b.Fits(w)) return b.Place(style, word, {}, w, src, word.size());
    // Wider than the whole box: as many characters per line as fit, at least one.
    b.MarkSplitWord();
    while (!word.empty()) {
        size_t take = 0;
        int takeWidth = 0;
        for (size_t i = 0; i < word.size();) {
            const size_t next =
                std::min(word.size(), i + CodePointLength(static_cast<unsigned char>(word[i])));
            // Measures the whole prefix each time instead of adding up single characters. With a
            // limit of 50 and prefixes 20, 40 and 60 wide, two characters are taken.
            const int cw = Width(style, word.substr(0, next));
            // The first character passes even when it is too wide; otherwise take would stay 0 and
            // the outer loop would never end.
            if (take > 0 && cw > maxWidth) break;
            take = next;
            takeWidth = cw;
            i = next;
        }
        b.Place(style, word.substr(0, take), {}, takeWidth, src, take);
        word.remove_prefix(take);
        if (src) src += take;
        // The last part leaves its line open, so the text that follows can continue behind it.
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
    return Measure(std::vector<TextRun>{TextRun{std::string(text), style, {}, 0}});
}

TextSize TextLayout::Measure(const std::vector<TextRun>& runs) {
    const auto r = Layout(runs, 0);
    return {r.width, r.height};
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, int maxWidth,
                                    int maxHeight) {
    return Layout(std::vector<TextRun>{TextRun{std::string(text), style, {}, 0}}, maxWidth, maxHeight);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, int maxWidth, int maxHeight) {
    return Layout(runs, nullptr, maxWidth, maxHeight);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs,
                                    const std::vector<std::vector<int>>* sources, int maxWidth,
                                    int maxHeight) {
    LineBuilder b(maxWidth, maxHeight);
    TextStyle last = runs.empty() ? TextStyle{} : runs.front().style;
    if (sources && sources->size() != runs.size()) sources = nullptr;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const std::vector<int>* runSource = sources ? &(*sources)[r] : nullptr;
        // A sprite needs one index and text one per byte. A mismatch drops the sources of this run
        // alone, while a wrong number of runs above drops them all.
        if (runSource && runSource->size() != (run.IsSprite() ? 1 : run.text.size())) runSource = nullptr;
        last = run.style;
        if (run.IsSprite()) {
            const int side = run.quad > 0 ? run.quad : LineHeight(run.style);
            // On an empty line an oversized sprite is placed as it is, since a break would just
            // add a blank line.
            if (!b.Fits(side) && !b.LineEmpty()) b.Break(run.style, true);
            b.Place(run.style, {}, run.sprite, side, runSource ? runSource->data() : nullptr, 1);
            if (run.quad > 0) b.MarkQuad();
            continue;
        }
        // The run counts towards the height of the line it starts on, even when it is empty or its
        // first word then wraps.
        b.Touch(run.style);
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                b.Break(run.style, false);
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest.front() == ' ';
            // Cuts off the next stretch of either spaces or other characters: "ab  cd" gives "ab",
            // two spaces and "cd". Runs are cut separately, so a word that changes style halfway
            // can wrap at the change.
            size_t n = 0;
            while (n < rest.size() && rest[n] != '\n' && (rest[n] == ' ') == space) ++n;
            // rest is a view into run.text, so the pointer difference is this stretch's byte
            // offset, which is also its index into the sources.
            const int* src =
                runSource ? runSource->data() + (rest.data() - std::string_view(run.text).data()) : nullptr;
            if (space)
                b.Space(run.style, rest.substr(0, n), src);
            else
                PlaceWord(b, run.style, rest.substr(0, n), maxWidth, src);
            rest.remove_prefix(n);
        }
    }
    return b.Finish(last);
}

void TextLayout::Place(const TextLayoutResult& layout, TextAlign align, int boxWidth, PlacedText& out) {
    out.Clear();
    // No line is wider than w, so offsets are never negative: a line of 60 in a width of 100 moves
    // 20 when centred and 40 when right-aligned.
    const int w = std::max(layout.width, boxWidth);
    for (const auto& line : layout.lines) {
        int offset = 0;
        if (align == TextAlign::Center) offset = (w - line.width) / 2;
        if (align == TextAlign::Right) offset = w - line.width;
        for (const auto& piece : line.pieces) {
            const bool withSource = !piece.source.empty();
            if (!piece.sprite.empty()) {
                const int side = piece.width;
                // Centres the square on the line's height: a side of 20 on a line of 30 starts 5
                // below its top.
                const int x = offset + piece.x, y = line.y + (line.height - side) / 2;
                out.sprites.push_back({piece.sprite, x, y, side, piece.quad});
                out.characters.push_back({withSource ? piece.source.front() : -1, x, y, side, side});
                continue;
            }
            const auto font = FontFor(piece.style);
            if (!font) continue;
            // Puts fonts of different sizes on one baseline: with a line ascent of 24 and a font
            // ascent of 16, the piece starts 8 below the line's top.
            const int top = line.y + line.ascent - font->Ascent();
            int pen = offset + piece.x;
            // Starts again for each piece, so no pair is kerned across a change of piece.
            uint32_t previous = 0;
            const std::string_view text = piece.text;
            for (size_t i = 0; i < text.size();) {
                const size_t start = i;
                const uint32_t cp = Font::NextCodePoint(text, i);
                pen += font->Kerning(previous, cp);
                previous = cp;
                const Glyph& g = font->GlyphOf(cp);
                // A glyph without a picture draws nothing, but still gets its boxes and moves the
                // pen.
                if (g.picture && !g.picture->Empty())
                    out.glyphs.push_back({pen + g.pictureLeft, top, g.picture, piece.style.color});
                // Every byte of the character shares its box, so any index into the markup finds it.
                for (size_t k = start; k < i; ++k)
                    out.characters.push_back({withSource && k < piece.source.size() ? piece.source[k] : -1,
                                              pen, line.y, g.advance, line.height});
                pen += g.advance;
            }
        }
    }
}

// Uses the same offsets and baseline as Place, but has the font draw each piece's text as one
// image.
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
