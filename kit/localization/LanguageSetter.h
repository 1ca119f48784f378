#pragma once
// The localisation package's language-setting component: it holds one language, by the name the
// table gives it, and makes it the player's language when applied (stored, and every label told).
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace Dask::Localization {

class LanguageSetter : public Platform::MonoBehaviour {
public:
    // The language's own name ("Tiếng Việt"); a code is taken as well.
    std::string language;

    void VisitFields(Platform::FieldVisitor& v) override;
    // The code of the table's language of that name; empty when the table has none.
    std::string LanguageCode() const;
    // Switches to the language; false (and nothing changed) when the table does not offer it.
    bool ApplyLanguage();
};

}  // namespace Dask::Localization
