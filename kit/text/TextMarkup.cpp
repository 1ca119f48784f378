/*
 * Expands registered tags by running one regular expression after another over the whole text,
 * each working on the result of the one before. Register turns a tag name into one or two pairs of
 * pattern and evaluator, kept in a single shared list that Execute walks in order. An evaluator
 * converts a regex match into a TextMarkupToken and calls the registered function for the text to
 * insert. Registering the same name again adds further entries and replaces nothing.
 */
#include "kit/text/TextMarkup.h"

#include "platform/engine/Log.h"

namespace Brisko::Utils {

// Built on the first call, so static initialisers elsewhere can register tags whatever order they
// run in.
std::vector<std::pair<Platform::Regex, TextMarkup::Evaluator>>& TextMarkup::Replacers() {
    static std::vector<std::pair<Platform::Regex, Evaluator>> replacers;
    return replacers;
}

Platform::Regex TextMarkup::CreateRegex(std::string_view pattern, std::string_view tagName) {
    const std::string escaped = Platform::Regex::Escape(tagName);
    std::string p(pattern);
    // The search resumes behind the inserted name, so a name is never itself searched for the
    // placeholder. With the name "b", "</{0}>" becomes "</b>".
    for (size_t pos = p.find("{0}"); pos != std::string::npos; pos = p.find("{0}", pos + escaped.size()))
        p.replace(pos, 3, escaped);
    // Without Singleline "." stops at a line break, so inner text never spans lines.
    return Platform::Regex(p, Platform::RegexOptions::IgnoreCase);
}

TextMarkup::Evaluator TextMarkup::CreateEvaluator(Replacement replacement) {
    return [replacement = std::move(replacement)](const Platform::RegexMatch& m) -> std::string {
        // Only the captures inside this match: the regex layer can hand over captures left from an
        // earlier match of the same replace.
        const size_t begin = m.Index(), end = m.Index() + m.Length();
        auto inside = [begin, end](const std::vector<Platform::RegexCapture>& all) {
            std::vector<Platform::RegexCapture> out;
            for (const auto& c : all)
                if (c.index >= begin && c.index + c.value.size() <= end) out.push_back(c);
            return out;
        };
        const auto names = inside(m.Group("aname").captures);
        const auto values = inside(m.Group("aval").captures);
        std::vector<std::pair<std::string, std::string>> attributes;
        attributes.reserve(names.size());
        // Names and values pair up by position; a name without a value gets an empty string.
        for (size_t i = 0; i < names.size(); ++i)
            attributes.emplace_back(names[i].value, i < values.size() ? values[i].value : std::string());
        const auto& inner = m.Group("itext");
        TextMarkupToken token(inner.success ? inner.value : std::string(), attributes);
        // Without a replacement function the tag is simply removed from the text.
        return replacement ? replacement(token) : std::string();
    };
}

void TextMarkup::Register(std::string_view tagName, bool supportsInnerText, Replacement replacement) {
    if (tagName.empty()) {
        Platform::Debug::LogError("[TextMarkup] a tag needs a name");
        return;
    }
    Evaluator evaluator = CreateEvaluator(std::move(replacement));
    auto& replacers = Replacers();
    replacers.emplace_back(CreateRegex(RegexNoInnerText, tagName), evaluator);
    if (supportsInnerText) replacers.emplace_back(CreateRegex(RegexInnerText, tagName), evaluator);
}

std::string TextMarkup::Execute(const std::string& text) {
    if (text.empty()) return text;
    std::string current = text;
    // By index, on a copy of each entry: a replacement function may register further tags.
    for (size_t i = 0; i < Replacers().size(); ++i) {
        const auto entry = Replacers()[i];
        // An entry does not rescan what it has just inserted; only later entries see it.
        current = entry.first.Replace(current, entry.second);
    }
    return current;
}

void TextMarkup::Clear() {
    Replacers().clear();
}
size_t TextMarkup::ReplacerCount() {
    return Replacers().size();
}

}  // namespace Brisko::Utils
