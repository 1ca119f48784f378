/*
 * Keeps a text component showing the translation of a stored term. Enabling subscribes to language
 * changes and draws the text, disabling unsubscribes, and SetTerm swaps the content in between;
 * all of them end in Refresh, which looks the term up anew.
 */
#include "kit/localization/ZoUILocalizeTextMeshLabel.h"

#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"

namespace Dask::Localization {

REGISTER_COMPONENT(ZoUILocalizeTextMeshLabel);
REGISTER_COMPONENT(ZoUILocalizeTextMeshLabel_Legacy);

void ZoUILocalizeTextMeshLabel::VisitFields(Platform::FieldVisitor& v) {
    v.Field("term", term).Field("_lbl", _lbl).Field("args", args);
}

void ZoUILocalizeTextMeshLabel::Awake() {
    // A text component assigned in the template wins over the one on the same object.
    if (!_lbl.Get()) _lbl = GetComponent<Platform::UI::Text>();
}

void ZoUILocalizeTextMeshLabel::OnEnable() {
    // Zero means not subscribed; the check keeps a repeated enable from adding a second listener.
    if (_listener == 0) {
        Platform::Handle<ZoUILocalizeTextMeshLabel> self(this);
        _listener = Platform::Localization::AddLanguageChangedListener([self] {
            if (auto* l = self.Get()) l->Refresh();
        });
    }
    if (!_lbl.Get()) {
        Game::Log::Error("Not found Text component " + gameObject()->name());
        return;
    }
    // Changes of language made while the label was disabled were not heard, so the text is brought
    // up to date here.
    Refresh();
}

void ZoUILocalizeTextMeshLabel::OnDisable() {
    if (_listener != 0) Platform::Localization::RemoveLanguageChangedListener(_listener);
    // The reset lets OnDestroy call this again after a disable without removing the listener
    // twice.
    _listener = 0;
}

void ZoUILocalizeTextMeshLabel::SetTerm(std::string newTerm, std::vector<std::string> newArgs) {
    term = std::move(newTerm);
    args = std::move(newArgs);
    // While no text component is set, only the term and arguments are stored; a later Refresh
    // shows them.
    Refresh();
}

std::string ZoUILocalizeTextMeshLabel::Lookup() const {
    std::vector<Platform::FormatArg> list(args.begin(), args.end());
    return TextLocalizer::LocalizeTerm(term, list);
}

void ZoUILocalizeTextMeshLabel::Refresh() {
    if (auto* l = _lbl.Get()) l->SetText(Lookup());
}

}  // namespace Dask::Localization
