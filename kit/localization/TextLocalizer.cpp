/*
 * Turns a key and a category into a term, looks that term up in the platform's table and formats
 * the result. BuildTerm is the shared first step of the keyed lookups, so text, description,
 * record and label term agree on one spelling. The list lookups work the other way, filtering the
 * table's terms by the category's prefix. Nothing is cached here, so each call reads the table as
 * it is at that moment.
 */
#include "kit/localization/TextLocalizer.h"

#include <array>
#include <utility>

#include "kit/localization/ZoUILocalizeTextMeshLabel.h"
#include "platform/engine/Random.h"
#include "platform/text/Localization.h"

namespace Dask::Localization {

namespace {

// A category added to the enum needs a row here and a larger array size. Without the row its terms
// would be built from its number, such as "14000/title".
constexpr std::array<std::pair<LocalizationCategory, const char*>, 15> kCategories{{
    {LocalizationCategory::NONE, "NONE"},
    {LocalizationCategory::Default, "Default"},
    {LocalizationCategory::Settings, "Settings"},
    {LocalizationCategory::Shop, "Shop"},
    {LocalizationCategory::Moorvale, "Moorvale"},
    {LocalizationCategory::Notification, "Notification"},
    {LocalizationCategory::SkillTree, "SkillTree"},
    {LocalizationCategory::DailyQuest, "DailyQuest"},
    {LocalizationCategory::Onboarding, "Onboarding"},
    {LocalizationCategory::Fund, "Fund"},
    {LocalizationCategory::Prestige, "Prestige"},
    {LocalizationCategory::Pass, "Pass"},
    {LocalizationCategory::LiveOps, "LiveOps"},
    {LocalizationCategory::Task, "Task"},
    {LocalizationCategory::Mail, "Mail"},
}};

// Formatting errors end here, so one badly written translation cannot throw into the code that
// builds a screen.
std::string Fill(const std::string& translation, std::span<const Platform::FormatArg> args) {
    try {
        return Platform::FormatArgs(translation, args);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::string CategoryName(LocalizationCategory category) {
    for (auto& [c, n] : kCategories)
        if (c == category) return n;
    return std::to_string(static_cast<int>(category));
}

std::string TextLocalizer::BuildTerm(const std::string& key, LocalizationCategory category) {
    if (category == LocalizationCategory::NONE) return key;
    // Key "title" in Shop gives "Shop/title"; a value without a row, say 1500, gives "1500/title".
    return CategoryName(category) + "/" + key;
}

std::string TextLocalizer::GetString(const std::string& key, LocalizationCategory category,
                                     std::span<const Platform::FormatArg> args) {
    auto translation = Platform::Localization::Translate(BuildTerm(key, category));
    // The fallback is the bare key, without its category and with no arguments put in.
    if (!translation) return key;
    return Fill(*translation, args);
}

std::string TextLocalizer::LocalizeTerm(const std::string& term, std::span<const Platform::FormatArg> args) {
    auto translation = Platform::Localization::Translate(term);
    if (!translation) return term;
    return Fill(*translation, args);
}

std::vector<std::string> TextLocalizer::GetAllTerm(LocalizationCategory category) {
    std::vector<std::string> out;
    // The slash belongs to the prefix: "Shop/" does not match a term such as "ShopOffers/title".
    const std::string prefix = category == LocalizationCategory::NONE ? "" : CategoryName(category) + "/";
    for (const auto& term : Platform::Localization::Terms())
        if (term.starts_with(prefix)) out.push_back(term);
    return out;
}

std::vector<std::string> TextLocalizer::GetAllString(LocalizationCategory category) {
    std::vector<std::string> out;
    // An untranslated term still adds an entry, an empty one, so the strings stay in step with
    // GetAllTerm's order.
    for (const auto& term : GetAllTerm(category))
        out.push_back(Platform::Localization::Translate(term).value_or(""));
    return out;
}

std::string TextLocalizer::GetRandomString(LocalizationCategory category) {
    auto all = GetAllString(category);
    // Without this check an empty category would index into an empty vector.
    if (all.empty()) return {};
    // The size is passed as the upper bound, so this relies on Range leaving it out: three strings
    // need an index from 0 to 2.
    return all[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(all.size())))];
}

// Unlike GetString, this does not fall back to the key, so a caller can tell that there is no
// description.
std::string TextLocalizer::GetDescription(const std::string& key, LocalizationCategory category) {
    return Platform::Localization::Description(BuildTerm(key, category)).value_or("");
}

std::optional<TermData> TextLocalizer::GetStringData(const std::string& key, LocalizationCategory category) {
    const std::string term = BuildTerm(key, category);
    // Checking the term first separates an unknown term, which gives no record, from a known but
    // untranslated one, whose record carries the term as its translation. Placeholders stay
    // unfilled.
    if (!Platform::Localization::HasTerm(term)) return std::nullopt;
    return TermData{term, Platform::Localization::Translate(term).value_or(term),
                    Platform::Localization::Description(term).value_or("")};
}

void TextLocalizer::SetLocalizeTerm(ZoUILocalizeTextMeshLabel* label, const std::string& key,
                                    LocalizationCategory category) {
    // Only the term is passed, so SetTerm's default clears any arguments the label had.
    if (label) label->SetTerm(BuildTerm(key, category));
}

}  // namespace Dask::Localization
