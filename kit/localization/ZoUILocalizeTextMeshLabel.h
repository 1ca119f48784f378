#pragma once
// A label placed in a template that follows the current language by itself: it shows the
// translation of its whole term (no category is added), with its args, and updates on every
// language change while it is enabled.
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Dask::Localization {

class ZoUILocalizeTextMeshLabel : public Platform::MonoBehaviour {
public:
    std::string term;
    std::vector<std::string> args;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void SetTerm(std::string newTerm, std::vector<std::string> newArgs = {});
    std::string Lookup() const;
    void Refresh();

private:
    Platform::Handle<Platform::UI::Text> _lbl;
    int _listener = 0;
};

// The same on the engine's plain text; the platform has one text label, so it is that label.
class ZoUILocalizeTextMeshLabel_Legacy : public ZoUILocalizeTextMeshLabel {};

}  // namespace Dask::Localization
