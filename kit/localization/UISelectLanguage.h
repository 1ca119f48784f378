#pragma once
// The language list: the languages of the table that the game allows, one entry each (placed in
// the template). Every entry follows the language-changed event, so after a choice only the
// chosen entry carries the mark.
#include <string>
#include <vector>

#include "kit/localization/LanguageSetter.h"
#include "kit/ui/ZoToggle.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Dask::Localization {

class UISelectLanguage : public Platform::MonoBehaviour {
public:
    void Awake() override;
    const std::vector<std::string>& Languages() const { return _lstLanguages; }

private:
    std::vector<std::string> _lstLanguages;
};

class UISelectLanguageItem : public Platform::MonoBehaviour {
public:
    std::string languageCode;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnClick();
    void RefreshMark();
    bool IsMarked() const { return _marked; }

private:
    Platform::Handle<Game::UI::ZoToggle> _tglCheck;
    Platform::Handle<Platform::GameObject> _bgSelected;
    // Switches to this entry's language when it is chosen.
    Platform::Handle<LanguageSetter> _setLanguage;
    Platform::Handle<Platform::UI::Button> _button;
    Platform::Handle<Platform::UI::Text> _label;
    int _listener = 0;
    bool _marked = false;
};

}  // namespace Dask::Localization
