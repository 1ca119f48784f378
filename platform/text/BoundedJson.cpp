#include "platform/text/BoundedJson.h"

#include <istream>
#include <iterator>

namespace Platform {

int BoundedJson::NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

namespace {
template <class J>
J ParseAs(std::string_view text, std::string* error, int maxDepth) {
    if (BoundedJson::NestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return J(J::value_t::discarded);
    }
    J doc = J::parse(text, nullptr, false);
    if (doc.is_discarded() && error) *error = "malformed JSON";
    return doc;
}
}  // namespace

nlohmann::json BoundedJson::Parse(std::string_view text, std::string* error, int maxDepth) {
    return ParseAs<nlohmann::json>(text, error, maxDepth);
}

nlohmann::json BoundedJson::ParseStream(std::istream& in, std::string* error, int maxDepth) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, error, maxDepth);
}

nlohmann::ordered_json BoundedJson::ParseOrdered(std::string_view text, std::string* error, int maxDepth) {
    return ParseAs<nlohmann::ordered_json>(text, error, maxDepth);
}

nlohmann::json BoundedJson::ParseOrThrow(std::string_view text, int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth)
        throw nlohmann::json::parse_error::create(
            101, 0, "nested deeper than " + std::to_string(maxDepth) + " levels", nullptr);
    return nlohmann::json::parse(text);
}

}  // namespace Platform
