#pragma once
// The game's translation tables: one tab-separated table of terms with a column per language
// (content/Localization/Terms.tsv: "Term", "Description", then one column per language code),
// the current language, and an event when it changes. Lookups are by exact term name.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Localization {
public:
    // Reads the table from text; false (and the old table kept) when it has no header or no
    // language column. Rows with the wrong number of cells are skipped with an error logged.
    static bool LoadFromText(std::string_view tsv, std::string_view source = "table");
    // The shipped table under the content folder ("Localization/Terms").
    static bool LoadFromContent(const std::string& resourcePath = "Localization/Terms");

    // Language codes in the table's column order ("en", "vi", "fr-FR").
    static const std::vector<std::string>& Languages();
    // The language's own name for a code (its "LanguageName" term), or the code itself.
    static std::string LanguageName(std::string_view code);
    static const std::string& CurrentLanguage();
    // Switches to a language of the table and raises the change event; false for an unknown code.
    static bool SetLanguage(std::string_view code);

    // The translation in the current language; none when the term or its cell is missing or empty.
    static std::optional<std::string> Translate(std::string_view term);
    static std::optional<std::string> Translate(std::string_view term, std::string_view language);
    static bool HasTerm(std::string_view term);
    // Every term name, in table order.
    static const std::vector<std::string>& Terms();
    static std::optional<std::string> Description(std::string_view term);

    // Listeners of language changes; a listener may remove itself while being called.
    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int id);

    static void ResetForTests();
};

}  // namespace Platform
