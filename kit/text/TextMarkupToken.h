#pragma once
// One matched custom tag: its attributes (names compared without regard to letter case) and the
// text between its opening and closing tags (empty for the self-closing form).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brisko::Utils {

class TextMarkupToken {
public:
    // A repeated attribute name (in any letter case) keeps its first value; the repeat is logged.
    TextMarkupToken(std::string innerText,
                    const std::vector<std::pair<std::string, std::string>>& attributes);

    const std::string& InnerText() const { return _innerText; }
    void SetInnerText(std::string text) { _innerText = std::move(text); }

    // The attribute's value, none when absent.
    std::optional<std::string> operator[](std::string_view name) const;
    // The attribute as a 32-bit integer; the default when it is missing or not an integer.
    int GetInteger(std::string_view name, int defaultValue) const;

    size_t AttributeCount() const { return _attributes.size(); }

private:
    struct CaseInsensitiveLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::map<std::string, std::string, CaseInsensitiveLess> _attributes;
    std::string _innerText;
};

}  // namespace Brisko::Utils
