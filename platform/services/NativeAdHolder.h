#pragma once
// A native ad slot in a screen's template: fetches an ad, hides and unhides it, and tells whether
// one is loaded. On the desktop the ad is a house panel drawn inside the holder's rectangle; a
// fetch loads on the next main-thread drain, unless the ad network's developer setting keeps
// every ad from loading.
#include <memory>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Platform::Services {

class NativeAdHolder final : public Platform::MonoBehaviour {
public:
    void Fetch();
    void Hide();
    void Unhide();
    bool IsLoaded() const { return _loaded; }
    bool IsHidden() const { return _hidden; }
    int FetchCount() const { return _fetches; }
    void OnDestroy() override;

private:
    void ShowPanel(bool shown);
    bool _loaded = false;
    bool _hidden = true;
    int _fetches = 0;
    Platform::Handle<Platform::GameObject> _panel;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Platform::Services
