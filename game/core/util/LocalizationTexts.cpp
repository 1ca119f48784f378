#include "game/core/util/LocalizationTexts.h"

#include "platform/text/Localization.h"

namespace Game {

std::string LocalizationTexts::GetString(const std::string& key, const std::string& category) const {
    const std::string term = category.empty() || category == "NONE" ? key : category + "/" + key;
    // Read raw: a pattern such as the long-wait text is filled by its caller.
    return Platform::Localization::Translate(term).value_or(key);
}

}  // namespace Game
