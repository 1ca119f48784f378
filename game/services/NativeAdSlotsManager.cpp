/*
 * Shows, hides and refreshes the native ad slots that screens register as game objects. Init hooks
 * popup events and the ad adapter's callbacks, so slots hide under popups and full-screen ads and
 * come back afterwards. Showing goes through CanShow, and Update refetches on a timer while
 * nothing covers the slots. Slots are kept as handles, so one destroyed without being removed is
 * skipped.
 */
#include "game/services/NativeAdSlotsManager.h"

#include <algorithm>
#include <cmath>

#include "game/services/AdsManager.h"
#include "game/shop/ShopIAPController.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/services/NativeAdHolder.h"

namespace Game::Services {

REGISTER_COMPONENT(NativeAdSlotsManager);

namespace {

bool OwnsRemoveAds() {
    return Game::Shop::ShopIAPController::IsInstanceValid() &&
           Game::Shop::ShopIAPController::Instance()->HasPurchasedRemoveAdsPack();
}

// Whatever popup is on top counts, not just those that hold a slot.
bool AnyPopupVisible() {
    return Dask::UI::UIManager::GetTopVisiblePopup() != nullptr;
}

// Adds the holder component on first use, so a registered object need not come with one.
Platform::Services::NativeAdHolder* HolderOf(Platform::GameObject* object) {
    auto* holder = object->GetComponent<Platform::Services::NativeAdHolder>();
    return holder ? holder : object->AddComponent<Platform::Services::NativeAdHolder>();
}

}  // namespace

// Each hook keeps the callback it replaces and calls it first. Code that sets one of these
// callbacks later must chain the same way, or the slots stop hearing the event.
void NativeAdSlotsManager::Init() {
    if (_initialized) return;
    _initialized = true;
    Platform::Handle<NativeAdSlotsManager> self(this);
    if (auto* ui = Dask::UI::UIManager::IsInstanceValid() ? Dask::UI::UIManager::Instance() : nullptr) {
        ui->OnManagerShowPopup([self, before = ui->OnManagerShowPopup()](const std::string& name) {
            if (before) before(name);
            if (auto* m = self.Get()) m->HideAds();
        });
        ui->OnManagerHidePopup([self, before = ui->OnManagerHidePopup()](const std::string& name) {
            if (before) before(name);
            // CanShow still applies here, so closing one popup while another is visible leaves the
            // slots hidden.
            if (auto* m = self.Get()) m->ShowAdsWithoutFetch(true, false);
        });
    }
    // The AdsManager and its adapter must exist by now: the flag set above makes a second Init
    // return before it reaches these hooks.
    auto* ads = AdsManager::IsInstanceValid() ? AdsManager::Instance() : nullptr;
    auto* adapter = ads ? ads->Adapter() : nullptr;
    if (!adapter) return;
    adapter->adStartCallback([self, before = adapter->adStartCallback()] {
        if (before) before();
        if (auto* m = self.Get()) {
            m->HideAds();
            m->_isPauseRefresh = true;
        }
    });
    // Shared by the end and dismissed callbacks. The pause is lifted even when a visible popup
    // makes ShowAds refuse.
    auto resume = [self] {
        if (auto* m = self.Get()) {
            m->ShowAds(true, false);
            m->_isPauseRefresh = false;
        }
    };
    adapter->adEndCallback([resume, before = adapter->adEndCallback()] {
        if (before) before();
        resume();
    });
    // An ad closed early or never shown ends the pause too: the slots would stay hidden otherwise.
    adapter->adDismissedCallback([resume, before = adapter->adDismissedCallback()] {
        if (before) before();
        resume();
    });
}

// Ignores null and objects already registered, and drops dead handles on the way so the list does
// not grow with destroyed screens.
void NativeAdSlotsManager::AddActiveAds(Platform::GameObject* holder) {
    if (!holder) return;
    std::erase_if(_activeAds, [](const auto& h) { return !h.Get(); });
    if (std::any_of(_activeAds.begin(), _activeAds.end(), [&](const auto& h) { return h.Get() == holder; }))
        return;
    _activeAds.emplace_back(holder);
}

void NativeAdSlotsManager::RemoveActiveAds(Platform::GameObject* holder) {
    std::erase_if(_activeAds, [&](const auto& h) { return !h.Get() || h.Get() == holder; });
}

int NativeAdSlotsManager::ActiveAdsCount() const {
    return static_cast<int>(
        std::count_if(_activeAds.begin(), _activeAds.end(), [](const auto& h) { return h.Get(); }));
}

std::vector<Platform::Services::NativeAdHolder*> NativeAdSlotsManager::Holders() const {
    std::vector<Platform::Services::NativeAdHolder*> holders;
    for (const auto& h : _activeAds)
        if (auto* object = h.Get()) holders.push_back(HolderOf(object));
    return holders;
}

// With isPopup true the visible-popup test is skipped, so a slot inside a popup can show; owning
// the remove-ads pack or having no live slot refuses either way.
bool NativeAdSlotsManager::CanShow(bool condition, bool isPopup) const {
    if (OwnsRemoveAds() || ActiveAdsCount() == 0 || !condition) return false;
    return isPopup || !AnyPopupVisible();
}

// Restarts the refresh timer and fetches for the live slots. An ad already loaded is revealed at
// once, otherwise OnceASecond is left to look again. True means showing was allowed, not that an
// ad is on screen.
bool NativeAdSlotsManager::ShowAds(bool condition, bool isPopup) {
    if (!CanShow(condition, isPopup)) return false;
    _timer = 0;
    for (const auto& h : _activeAds) {
        auto* object = h.Get();
        if (!object) continue;
        object->SetActive(true);
        auto* holder = HolderOf(object);
        holder->Fetch();
        if (holder->IsLoaded()) {
            holder->Unhide();
            _waitingForAdLoaded = false;
        } else {
            _waitingForAdLoaded = true;
        }
    }
    return true;
}

// Brings back the ads the holders already have, so closing a popup does not cost a new request.
bool NativeAdSlotsManager::ShowAdsWithoutFetch(bool condition, bool isPopup) {
    if (!CanShow(condition, isPopup)) return false;
    _timer = 0;
    for (const auto& h : _activeAds) {
        auto* object = h.Get();
        if (!object) continue;
        object->SetActive(true);
        HolderOf(object)->Unhide();
    }
    _waitingForAdLoaded = false;
    return true;
}

// Hides through the holders and leaves the objects active. Clearing the waiting flag keeps
// OnceASecond from revealing an ad that arrives while the slots are hidden.
void NativeAdSlotsManager::HideAds() {
    if (OwnsRemoveAds() || ActiveAdsCount() == 0) return;
    _timer = 0;
    for (auto* holder : Holders()) holder->Hide();
    _waitingForAdLoaded = false;
}

void NativeAdSlotsManager::Update() {
    if (OwnsRemoveAds() || _isPauseRefresh || ActiveAdsCount() == 0 || AnyPopupVisible()) return;
    const float now = static_cast<float>(Platform::Time::realtimeSinceStartupAsDouble());
    // Fires when the whole second changes: 12.98 to 13.01 does, 13.01 to 13.40 does not. A frame
    // that spans several seconds still fires once.
    if (std::floor(now) > std::floor(_lastTime)) OnceASecond();
    _lastTime = now;
    _timer += Platform::Time::deltaTime();
    if (_timer >= kRefreshSeconds) {
        _timer = 0;
        for (auto* holder : Holders()) holder->Fetch();
    }
}

// Acts only while ShowAds has left a slot waiting, and reveals the holders that now report a
// loaded ad.
void NativeAdSlotsManager::OnceASecond() {
    if (!_waitingForAdLoaded) return;
    for (auto* holder : Holders())
        if (holder->IsLoaded()) holder->Unhide();
    _waitingForAdLoaded = false;
}

}  // namespace Game::Services
