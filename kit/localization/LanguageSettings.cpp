/*
 * Chooses the player's language from those that are both in the translation table and allowed.
 * Initialize has to run first, since it sets the allowed list and loads the table that the other
 * methods read. The choice is kept in the player preferences, and both restoring and changing it
 * are checked against the same enabled list.
 */
#include "kit/localization/LanguageSettings.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"

namespace Dask::Localization {

namespace {
std::vector<std::string>& Allowed() {
    static std::vector<std::string> allowed;
    return allowed;
}
}  // namespace

const std::vector<std::string>& LanguageSettings::AllowedLanguages() {
    return Allowed();
}

std::vector<std::string> LanguageSettings::EnabledLanguages() {
    std::vector<std::string> out;
    for (const auto& code : Platform::Localization::Languages())
        if (Allowed().empty() || std::find(Allowed().begin(), Allowed().end(), code) != Allowed().end())
            out.push_back(code);
    return out;
}

bool LanguageSettings::Initialize(const std::vector<std::string>& allowedLanguages) {
    // Stored before anything else because EnabledLanguages filters by it below.
    Allowed() = allowedLanguages;
    if (!Platform::Localization::LoadFromContent()) return false;
    const auto enabled = EnabledLanguages();
    const std::string saved = Platform::PlayerPrefs::GetString(LANGUAGE_KEY, "");
    if (!saved.empty() && std::find(enabled.begin(), enabled.end(), saved) != enabled.end()) {
        Platform::Localization::SetLanguage(saved);
    } else {
        if (!saved.empty())
            Game::Log::Warning("[LanguageSettings] saved language " + saved + " is not offered");
        // The fallback is applied but not saved, so the player's stored choice stays and is used
        // again if that language is offered at a later start.
        if (!enabled.empty()) Platform::Localization::SetLanguage(enabled.front());
    }
    return true;
}

bool LanguageSettings::SetLanguage(const std::string& code) {
    const auto enabled = EnabledLanguages();
    // Checked before the write, so a refused code leaves the saved choice and the current language
    // as they were.
    if (std::find(enabled.begin(), enabled.end(), code) == enabled.end()) {
        Game::Log::Error("[LanguageSettings] language " + code + " is not offered");
        return false;
    }
    Platform::PlayerPrefs::SetString(LANGUAGE_KEY, code);
    Platform::PlayerPrefs::Save();
    return Platform::Localization::SetLanguage(code);
}

}  // namespace Dask::Localization
