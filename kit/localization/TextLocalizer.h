#pragma once
// The one lookup every text built in code goes through: key plus category name a term, its
// translation in the current language is taken and the arguments are put into its placeholders
// ("{0}", "{1:N0}", "{0,-8}"). A missing translation shows the key, so it is seen on screen; a
// placeholder without its argument or a malformed brace gives an empty text.
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/localization/LocalizationCategory.h"
#include "platform/text/Format.h"

namespace Dask::Localization {

class ZoUILocalizeTextMeshLabel;

// One term of the table as the current language has it.
struct TermData {
    std::string term;
    std::string translation;
    std::string description;
};

class TextLocalizer {
public:
    static std::string BuildTerm(const std::string& key, LocalizationCategory category);

    static std::string GetString(const std::string& key, LocalizationCategory category,
                                 std::span<const Platform::FormatArg> args);
    static std::string GetString(const std::string& key,
                                 LocalizationCategory category = LocalizationCategory::NONE) {
        return GetString(key, category, {});
    }
    template <class... Args>
    requires(sizeof...(Args) > 0 &&
             (std::is_constructible_v<Platform::FormatArg, const Args&> && ...)) static std::string
        GetString(const std::string& key, LocalizationCategory category, const Args&... args) {
        const Platform::FormatArg list[] = {Platform::FormatArg(args)...};
        return GetString(key, category, std::span<const Platform::FormatArg>(list));
    }

    // The translation of a whole term (no category), with args; the term itself when untranslated.
    static std::string LocalizeTerm(const std::string& term, std::span<const Platform::FormatArg> args);

    static std::vector<std::string> GetAllString(LocalizationCategory category);
    static std::vector<std::string> GetAllTerm(LocalizationCategory category);
    static std::string GetRandomString(LocalizationCategory category);
    static std::string GetDescription(const std::string& key, LocalizationCategory category);
    // The table's record of the built term, or none when the table has no such term.
    static std::optional<TermData> GetStringData(const std::string& key, LocalizationCategory category);
    // Points a template label at the built term; it follows the language from then on.
    static void SetLocalizeTerm(ZoUILocalizeTextMeshLabel* label, const std::string& key,
                                LocalizationCategory category);
};

}  // namespace Dask::Localization
