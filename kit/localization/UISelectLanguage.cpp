/*
 * Holds the list of enabled languages and runs the entries that switch between them. An entry
 * derives its setter's language and its label from its language code, and a click goes through
 * that setter. The mark is always worked out from the current language, at start, after a click
 * and on each language change, so entries need no knowledge of one another.
 */
#include "kit/localization/UISelectLanguage.h"

#include "kit/localization/LanguageSettings.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"

namespace Dask::Localization {

REGISTER_COMPONENT(UISelectLanguage);
REGISTER_COMPONENT(UISelectLanguageItem);

void UISelectLanguage::Awake() {
    // Read once; later changes to the enabled languages do not reach this list.
    _lstLanguages = LanguageSettings::EnabledLanguages();
}

void UISelectLanguageItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tglCheck", _tglCheck).Field("_bgSelected", _bgSelected).Field("_setLanguage", _setLanguage);
    v.Field("languageCode", languageCode);
    v.Field("_button", _button).Field("_label", _label);
}

void UISelectLanguageItem::Awake() {
    if (!_setLanguage.Get()) {
        // An entry set up without one still needs it to switch: the one beside it, or a new one.
        auto* setter = GetComponent<LanguageSetter>();
        if (!setter) setter = gameObject()->AddComponent<LanguageSetter>();
        _setLanguage = setter;
    }
    // Replaces whatever language the setter had: the entry's code decides. Setter and label get
    // the language's name, while RefreshMark compares the code itself.
    _setLanguage.Get()->language = Platform::Localization::LanguageName(languageCode);
    if (auto* l = _label.Get()) l->SetText(Platform::Localization::LanguageName(languageCode));
    if (auto* b = _button.Get()) b->onClick.AddListener({this, &UISelectLanguageItem::OnClick});
    // The listener holds a handle instead of this, so a call that comes after the entry is gone
    // finds null and does nothing.
    Platform::Handle<UISelectLanguageItem> self(this);
    _listener = Platform::Localization::AddLanguageChangedListener([self] {
        if (auto* item = self.Get()) item->RefreshMark();
    });
    // No event has come yet, so the first mark is set by hand.
    RefreshMark();
}

void UISelectLanguageItem::OnDestroy() {
    if (_listener) Platform::Localization::RemoveLanguageChangedListener(_listener);
    _listener = 0;
}

void UISelectLanguageItem::OnClick() {
    if (auto* setter = _setLanguage.Get()) setter->ApplyLanguage();
    // Sets the toggle back to the actual state even when the click changed no language.
    RefreshMark();
}

void UISelectLanguageItem::RefreshMark() {
    _marked = Platform::Localization::CurrentLanguage() == languageCode;
    if (auto* t = _tglCheck.Get()) _marked ? t->Show() : t->Hide();
    if (auto* bg = _bgSelected.Get()) bg->SetActive(_marked);
}

}  // namespace Dask::Localization
