/*
 * Turns the language held by the component into a table code and hands it to LanguageSettings,
 * which decides whether it is offered and stores it.
 */
#include "kit/localization/LanguageSetter.h"

#include "kit/core/Log.h"
#include "kit/localization/LanguageSettings.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/text/Localization.h"

namespace Dask::Localization {

REGISTER_COMPONENT(LanguageSetter);

void LanguageSetter::VisitFields(Platform::FieldVisitor& v) {
    v.Field("language", language);
}

std::string LanguageSetter::LanguageCode() const {
    // Name and code are both compared exactly, and the first match in table order wins.
    for (const auto& code : Platform::Localization::Languages())
        if (Platform::Localization::LanguageName(code) == language || code == language) return code;
    return {};
}

bool LanguageSetter::ApplyLanguage() {
    const std::string code = LanguageCode();
    if (code.empty()) {
        Game::Log::Error("[LanguageSetter] no language named '" + language + "' in the table");
        return false;
    }
    // This can still fail for a language the table has, when the allowed list leaves it out.
    return LanguageSettings::SetLanguage(code);
}

}  // namespace Dask::Localization
