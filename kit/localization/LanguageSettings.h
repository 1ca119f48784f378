#pragma once
// The player's language: loads the translation table, restores the saved choice (or the first
// allowed language of the table), and saves a new choice at once.
#include <string>
#include <vector>

namespace Dask::Localization {

class LanguageSettings {
public:
    static constexpr const char* LANGUAGE_KEY = "Dask_Language";

    // Loads the shipped table and applies the saved language when it is allowed and in the table.
    static bool Initialize(const std::vector<std::string>& allowedLanguages);
    // Switches and stores; false for a language the table does not have.
    static bool SetLanguage(const std::string& code);
    static const std::vector<std::string>& AllowedLanguages();

    // The allowed languages the table has, in the table's order.
    static std::vector<std::string> EnabledLanguages();
};

}  // namespace Dask::Localization
