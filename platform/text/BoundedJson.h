#pragma once
// Parsing of JSON that comes from outside the binary (requests, saves, settings, scenes,
// templates, tables of title data). The parser itself does not recurse, but copying, printing
// and reading a parsed document do: a document nested deeper than the limit is refused before it
// is built, so no later step can outgrow the stack.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

class BoundedJson {
public:
    // Deeper than any document the game writes or ships (scenes nest a few dozen levels).
    static constexpr int kMaxDepth = 128;

    // The deepest nesting of arrays and objects in the text (strings are skipped), stopping early
    // once it passes stopAbove.
    static int NestingDepth(std::string_view text, int stopAbove = kMaxDepth);

    // A discarded value when the text is not JSON or nests deeper than maxDepth; the reason goes
    // to *error when given.
    static nlohmann::json Parse(std::string_view text, std::string* error = nullptr,
                                int maxDepth = kMaxDepth);
    // The whole stream, read to its end first.
    static nlohmann::json ParseStream(std::istream& in, std::string* error = nullptr,
                                      int maxDepth = kMaxDepth);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxDepth);
    // The same, throwing nlohmann::json::parse_error on malformed or too deep text, for loaders
    // whose contract is an exception.
    static nlohmann::json ParseOrThrow(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace Platform
