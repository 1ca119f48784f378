/*
 * Saves text as UTF-16 little-endian with a byte order mark and loads it back as UTF-8. Save
 * converts through code points and writes through AtomicFile. Load picks the decoding from the
 * leading mark, so it also accepts big-endian UTF-16 and UTF-8 files.
 */
#include "kit/resources/FileSaving.h"

#include <cstdint>
#include <vector>

#include "kit/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace Brisko::Utils {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// A sequence that fails the checks yields one replacement character and skips a single byte, so
// decoding picks up again at the next possible lead byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The high bits of the lead byte give the number of continuation bytes: 0xE2 has 0xE as
        // its top four bits, so two follow. Zero marks a byte that cannot start a sequence.
        const std::size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
        // The last continuation byte is at i + extra, so this check keeps the loop below inside
        // the text.
        bool ok = extra != 0 && i + extra < s.size();
        // The mask keeps the payload of the lead byte: five bits for one extra byte, four for two,
        // three for three.
        char32_t cp = b & (0x3F >> extra);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Each continuation byte carries six bits. U+20AC takes the three-byte branch and becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUnit(std::string& out, std::uint16_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}
}  // namespace

std::string FileSaving::Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            AppendUnit(out, static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            AppendUnit(out, static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            AppendUnit(out, static_cast<std::uint16_t>(cp));
        }
    }
    return out;
}

std::string FileSaving::Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // Rounds down to whole two-byte units, so 5 bytes give 4 and unit never reads past the end.
    const std::size_t n = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 0; i < n; i += 2) {
        const std::uint16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
            const std::uint16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate that did not form a pair above has no UTF-8 form and is replaced.
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (bytes.size() != n) AppendUtf8(out, kReplacement);  // a dangling odd byte
    return out;
}

bool FileSaving::Save(const std::filesystem::path& path, std::string_view txt) {
    std::string data = "\xFF\xFE";
    data += Utf8ToUtf16Le(txt);
    std::string error;
    if (Platform::AtomicFile::Write(path, data, &error)) return true;
    Game::Log::Error("[FileSaving] Cannot save " + path.string() + ": " + error);
    return false;
}

std::optional<std::string> FileSaving::Load(const std::filesystem::path& path) {
    std::string error;
    auto bytes = Platform::AtomicFile::Read(path, &error);
    if (!bytes) {
        // An empty error text means there is nothing to report, so the result is none without a
        // log entry.
        if (!error.empty()) Game::Log::Error("[FileSaving] Cannot read " + path.string() + ": " + error);
        return std::nullopt;
    }
    const std::string_view b = *bytes;
    if (b.starts_with("\xEF\xBB\xBF")) return std::string(b.substr(3));
    if (b.starts_with("\xFF\xFE")) return Utf16ToUtf8(b.substr(2), false);
    if (b.starts_with("\xFE\xFF")) return Utf16ToUtf8(b.substr(2), true);
    // Without a mark the bytes are returned unchanged, with no check that they are UTF-8.
    return std::move(*bytes);
}

}  // namespace Brisko::Utils
