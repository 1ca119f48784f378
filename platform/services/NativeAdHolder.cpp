/*
 * Keeps a loaded flag, a hidden flag and a panel that is built the first time it has to be shown.
 * Fetch sets the loaded flag later, from a main-thread task, and doesn't touch the panel; an
 * Unhide made after that task has run is what brings the ad up.
 */
#include "platform/services/NativeAdHolder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Services {

REGISTER_COMPONENT(NativeAdHolder);

void NativeAdHolder::Fetch() {
    ++_fetches;
    // The task may run after the holder is gone, so it carries a weak flag and a handle rather
    // than a bare pointer, and OnDestroy clears the flag.
    std::weak_ptr<bool> alive = _alive;
    Platform::Handle<NativeAdHolder> self(this);
    Platform::MainThread::Post([alive, self] {
        auto a = alive.lock();
        auto* holder = self.Get();
        if (!a || !*a || !holder) return;
        // Assigned on each fetch, so a later one can also turn a loaded slot back to unloaded.
        holder->_loaded = IAdNetwork::Instance().Fault() != AdFault::NotReady;
    });
}

void NativeAdHolder::Hide() {
    _hidden = true;
    ShowPanel(false);
}

void NativeAdHolder::Unhide() {
    _hidden = false;
    ShowPanel(_loaded);
}

void NativeAdHolder::OnDestroy() {
    *_alive = false;
}

void NativeAdHolder::ShowPanel(bool shown) {
    GameObject* panel = _panel.Get();
    if (!panel && shown) {
        using Platform::UI::RectTransform;
        panel = GameObject::CreateWith<RectTransform>("NativeAd", transform());
        auto* rect = static_cast<RectTransform*>(panel->transform());
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({440, 90});
        panel->AddComponent<Platform::UI::Image>()->SetColor({0.13f, 0.32f, 0.42f, 0.95f});
        GameObject* text = GameObject::CreateWith<RectTransform>("Text", panel->transform());
        auto* textRect = static_cast<RectTransform*>(text->transform());
        textRect->SetAnchors({0, 0}, {1, 1});
        // The anchors span the panel, so the size is relative to it: 440 by 90 becomes 420 by 80.
        textRect->SetSizeDelta({-20, -10});
        auto* label = text->AddComponent<Platform::UI::Text>();
        label->SetText(ServiceScreen::Text("txtNativeAdText",
                                           "Sponsored: a lakeside sauna break, ten minutes from Moorvale"));
        label->SetFontSize(20);
        label->alignment = Platform::UI::TextAlignment::Center;
        label->raycastTarget = false;
        _panel = Platform::Handle<GameObject>(panel);
    }
    if (panel) panel->SetActive(shown);
}

}  // namespace Platform::Services
