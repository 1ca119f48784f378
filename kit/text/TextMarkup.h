#pragma once
// Custom tags inside authored texts: code registers a tag name with a function, and Execute
// replaces every occurrence of the tag (attributes and, when allowed, inner text) with the
// function's result. Tags are expanded in registration order, the self-closing form of a tag
// before its paired form, so a replacement may itself hold tags that later entries expand.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/text/TextMarkupToken.h"
#include "platform/text/Regex.h"

namespace Brisko::Utils {

class TextMarkup {
public:
    using Replacement = std::function<std::string(const TextMarkupToken&)>;
    using Evaluator = std::function<std::string(const Platform::RegexMatch&)>;

    static constexpr std::string_view RegexNoInnerText =
        R"re(<{0}\s*(?>(?<aname>\w*?)\s*=\s*"(?<aval>[^"]*)"\s*)*/>)re";
    static constexpr std::string_view RegexInnerText =
        R"re(<{0}\s*(?>(?<aname>\w*?)\s*=\s*"(?<aval>[^"]*)"\s*)*>(?<itext>.*?)</{0}>)re";

    // Patterns are compiled here, once.
    static void Register(std::string_view tagName, bool supportsInnerText, Replacement replacement);
    static std::string Execute(const std::string& text);

    static Evaluator CreateEvaluator(Replacement replacement);
    static Platform::Regex CreateRegex(std::string_view pattern, std::string_view tagName);

    // Forgets every registered tag (tests, a language switch that re-registers).
    static void Clear();
    static size_t ReplacerCount();

private:
    static std::vector<std::pair<Platform::Regex, Evaluator>>& Replacers();
};

}  // namespace Brisko::Utils
