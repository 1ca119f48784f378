/*
 * Plays full-screen ads and a banner made from the game's own pictures and reports to a listener
 * as an ad network would. Load marks a format ready; Show uses that up, fills _showing and builds
 * a view whose ticker feeds Tick until Finish clears both. Initialization, load results and
 * refused shows reach the listener through the main-thread queue, while displayed, revenue, reward
 * and hidden are called directly. The banner has its own flags and object, apart from _showing. A
 * shared_ptr must own the network, since the view reaches it through weak_from_this.
 */
#include "platform/services/HouseAdNetwork.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/services/ServiceScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform::Services {

namespace {

// Higher than the banner's order, so a full-screen ad and its shade lie over the banner too.
constexpr int kAdSortingOrder = 32000;
constexpr int kBannerSortingOrder = 31000;
constexpr const char* kPictures[] = {"Sprites/HouseAds/HouseAd_Lake", "Sprites/HouseAds/HouseAd_Sauna"};
constexpr const char* kBannerPicture = "Sprites/HouseAds/HouseAd_Banner";

// Drives the countdown of the ad on show, in unscaled time: a paused game does not stop an ad.
class HouseAdTicker final : public Platform::MonoBehaviour {
public:
    std::weak_ptr<HouseAdNetwork> network;
    void Update() override {
        // The view does not keep the network alive, but the locked pointer does for the length of
        // Tick, even if a listener replaces the network meanwhile.
        if (auto n = network.lock()) n->Tick(Platform::Time::unscaledDeltaTime());
    }
};

GameObject* Child(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 position = Vector2::zero(), Vector2 size = Vector2::zero()) {
    return ServiceScreen::Panel(name, parent, anchorMin, anchorMax, position, size);
}

GameObject* RootCanvas(const char* name, int sortingOrder) {
    return ServiceScreen::Root(name, sortingOrder);
}

Platform::UI::Text* Label(GameObject* object, const std::string& text, float size,
                          Platform::UI::TextAlignment alignment) {
    auto* label = object->AddComponent<Platform::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

}  // namespace

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "UNKNOWN";
}

// Matches the exact, case-sensitive words; anything else, an empty text included, means no fault.
AdFault ParseAdFault(const std::string& text) {
    if (text == "not-ready") return AdFault::NotReady;
    if (text == "show-fails") return AdFault::ShowFails;
    if (text == "dismiss") return AdFault::DismissWithoutReward;
    return AdFault::None;
}

HouseAdNetwork::HouseAdNetwork() = default;

// Clears the flag first, so that queued reports do nothing from here on. An ad still on show is
// taken down without a hidden report.
HouseAdNetwork::~HouseAdNetwork() {
    *_alive = false;
    DropView();
    DestroyBanner();
}

// Queues a report for the main thread. The actions capture a raw this, so each is wrapped with a
// weak pointer to _alive and is dropped if the network has gone before the queue is drained.
void HouseAdNetwork::Emit(const std::function<void()>& action) {
    // Reports come after the call that caused them, as a network's would.
    std::weak_ptr<bool> alive = _alive;
    Platform::MainThread::Post([alive, action] {
        if (auto a = alive.lock(); a && *a) action();
    });
}

void HouseAdNetwork::Initialize() {
    if (_initialized) return;
    // Set at once, so a second call before the queue is drained does not report twice; the
    // listener hears of it later.
    _initialized = true;
    Emit([this] {
        if (_listener.initialized) _listener.initialized();
    });
}

void HouseAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    switch (format) {
        case AdFormat::Rewarded:
            _rewardedUnit = adUnitId;
            break;
        case AdFormat::Interstitial:
            _interstitialUnit = adUnitId;
            break;
        case AdFormat::Banner:
            _bannerUnit = adUnitId;
            break;
    }
    // The fault is read when the queued action runs, not when Load is called, so a SetFault in
    // between decides the result. A failed load leaves readiness from an earlier load as it was.
    Emit([this, format] {
        if (_fault == AdFault::NotReady) {
            if (_listener.loadFailed) _listener.loadFailed(format, kLoadFailedNoFill);
            return;
        }
        if (format == AdFormat::Rewarded) _rewardedReady = true;
        if (format == AdFormat::Interstitial) _interstitialReady = true;
        if (format == AdFormat::Banner) _bannerLoaded = true;
        if (_listener.loaded) _listener.loaded(format);
    });
}

bool HouseAdNetwork::IsReady(AdFormat format) const {
    // The not-ready fault hides ads that were already loaded; their flags stay, so they are ready
    // again once the fault is lifted.
    if (_fault == AdFault::NotReady) return false;
    switch (format) {
        case AdFormat::Rewarded:
            return _rewardedReady;
        case AdFormat::Interstitial:
            return _interstitialReady;
        case AdFormat::Banner:
            return _bannerLoaded;
    }
    return false;
}

// Starts a loaded full-screen ad. A banner format, an ad not loaded, an ad already on show or the
// show-fails fault all end in displayFailed, and a loaded ad refused this way stays ready. On
// success the readiness is used up, so the next Show of that format needs another Load.
void HouseAdNetwork::Show(AdFormat format, const std::string& placement) {
    const bool ready = format != AdFormat::Banner && IsReady(format) && !_showing;
    if (!ready || _fault == AdFault::ShowFails) {
        Emit([this, format] {
            if (_listener.displayFailed) _listener.displayFailed(format);
        });
        return;
    }
    (format == AdFormat::Rewarded ? _rewardedReady : _interstitialReady) = false;
    const std::string unit = format == AdFormat::Rewarded ? _rewardedUnit : _interstitialUnit;
    _showing = Showing{format, placement, unit};
    // Counted before BuildView, which picks the picture from this number.
    ++_shownCount;
    BuildView();
    Platform::Debug::Log(std::string("[HouseAds] showing a ") + ToString(format) + " ad for " + placement);
    if (_listener.displayed) _listener.displayed(format);
    if (_listener.revenuePaid) _listener.revenuePaid({format, "HouseAds", unit, placement, 0.0});
    // With this fault the ad closes inside Show itself: the listener gets displayed, revenue and
    // hidden in that order, and no reward.
    if (_fault == AdFault::DismissWithoutReward) Finish();
}

AdFormat HouseAdNetwork::ShowingFormat() const {
    // Banner stands for "nothing on show" here, since Show refuses that format and _showing cannot
    // hold it.
    return _showing ? _showing->format : AdFormat::Banner;
}

const std::string& HouseAdNetwork::ShowingPlacement() const {
    // A static empty string gives the returned reference something lasting to point at when there
    // is no ad.
    static const std::string none;
    return _showing ? _showing->placement : none;
}

int HouseAdNetwork::SecondsLeft() const {
    if (!_showing) return 0;
    // A rewarded ad counts down to its reward, an interstitial to the moment it can be skipped,
    // not to its end.
    const float length = _showing->format == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSkipAfter;
    // Rounded up so that 0 appears only when the time is over: a rewarded ad at 14.2 s has 0.8 s
    // left and shows 1. An interstitial at 9 s gives -4, which becomes 0.
    return std::max(0, static_cast<int>(std::ceil(length - _showing->elapsed)));
}

bool HouseAdNetwork::CanClose() const {
    if (!_showing) return false;
    return _showing->format == AdFormat::Rewarded || _showing->elapsed >= kInterstitialSkipAfter;
}

// Advances the ad on show. With steps of 0.2 s from 14.9 s, a rewarded ad reaches 15.1 s, pays
// once and stays open until it is closed; an interstitial at that point finishes by itself.
void HouseAdNetwork::Tick(float seconds) {
    if (!_showing || seconds <= 0) return;
    _showing->elapsed += seconds;
    if (_showing->format == AdFormat::Rewarded && !_showing->rewarded &&
        _showing->elapsed >= kRewardedSeconds) {
        // Marked before the listener is called, so that a nested Tick cannot pay a second time.
        _showing->rewarded = true;
        if (_listener.rewardReceived) _listener.rewardReceived();
    }
    // An interstitial that is left alone closes itself at the end.
    if (_showing && _showing->format == AdFormat::Interstitial && _showing->elapsed >= kInterstitialSeconds) {
        Finish();
        return;
    }
    UpdateView();
}

void HouseAdNetwork::Close() {
    if (!CanClose()) return;
    Finish();
}

// The one way an ad ends. The format is copied out first because reset() destroys it, and the
// listener is called last, with _showing and the view already cleared, so it may start the next ad
// from inside hidden.
void HouseAdNetwork::Finish() {
    if (!_showing) return;
    const AdFormat format = _showing->format;
    _showing.reset();
    DropView();
    if (_listener.hidden) _listener.hidden(format);
}

// Builds the whole view from code under a fresh root. UpdateView finds the "Countdown" and "Close"
// children by name, so those names must match in both methods.
void HouseAdNetwork::BuildView() {
    DropView();
    GameObject* root = RootCanvas("HouseAd", kAdSortingOrder);
    root->AddComponent<HouseAdTicker>()->network = weak_from_this();
    // The shade takes every touch: nothing under an ad can be pressed.
    Child("Shade", root->transform(), Vector2::zero(), Vector2::one())
        ->AddComponent<Platform::UI::Image>()
        ->SetColor({0.05f, 0.06f, 0.1f, 0.96f});
    GameObject* picture =
        Child("Picture", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {480, 640});
    auto* image = picture->AddComponent<Platform::UI::Image>();
    // The pictures take turns: the first ad has count 1 and takes index 0, the second index 1, the
    // third index 0 again.
    image->SetSpritePath(kPictures[(_shownCount - 1) % 2]);
    image->preserveAspect = true;
    // Only the shade and the close button are meant to catch touches, so the picture lets them
    // through.
    image->raycastTarget = false;
    Label(Child("Tag", root->transform(), {0, 1}, {0, 1}, {90, -40}, {160, 50}),
          ServiceScreen::Text("txtHouseAdTag", "AD"), 30, Platform::UI::TextAlignment::Center);
    Label(Child("Countdown", root->transform(), {0.5f, 0}, {0.5f, 0}, {0, 110}, {500, 60}), "", 32,
          Platform::UI::TextAlignment::Center);
    GameObject* close = Child("Close", root->transform(), {1, 1}, {1, 1}, {-60, -50}, {90, 70});
    close->AddComponent<Platform::UI::Image>()->SetColor({0.95f, 0.95f, 0.95f, 0.9f});
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    close->AddComponent<Platform::UI::Button>()->onClick.AddListener([self] {
        if (auto n = self.lock()) n->Close();
    });
    Label(Child("X", close->transform(), Vector2::zero(), Vector2::one()), "X", 40,
          Platform::UI::TextAlignment::Center)
        ->SetColor({0.1f, 0.1f, 0.12f, 1});
    _view = Handle<GameObject>(root);
    // Fills in the empty countdown text and sets the close button's state before the first tick.
    UpdateView();
}

void HouseAdNetwork::UpdateView() {
    GameObject* root = _view.Get();
    if (!root || !_showing) return;
    const int left = SecondsLeft();
    std::string text;
    if (_showing->format == AdFormat::Rewarded)
        text = left > 0 ? ServiceScreen::Text("txtHouseAdRewardIn", "Reward in {0} s", std::to_string(left))
                        : ServiceScreen::Text("txtHouseAdRewardEarned", "Reward earned!");
    else
        text = left > 0 ? ServiceScreen::Text("txtHouseAdSkipIn", "Skip in {0} s", std::to_string(left)) : "";
    if (Transform* t = root->transform()->Find("Countdown"))
        if (auto* label = t->gameObject()->GetComponent<Platform::UI::Text>()) label->SetText(text);
    // An interstitial's close button stays hidden for its first 5 seconds; a rewarded ad has it
    // from the start.
    if (Transform* t = root->transform()->Find("Close")) t->gameObject()->SetActive(CanClose());
}

void HouseAdNetwork::DropView() {
    if (GameObject* root = _view.Get()) Object::Destroy(root);
    _view = {};
}

// Shows the loaded banner, building it on first use and reusing it after HideBanner. Without a
// finished load the call does nothing and the listener is not told.
void HouseAdNetwork::ShowBanner() {
    if (!_bannerLoaded || _fault == AdFault::NotReady) return;
    GameObject* banner = _banner.Get();
    if (!banner) {
        banner = RootCanvas("HouseAdBanner", kBannerSortingOrder);
        GameObject* strip = Child("Strip", banner->transform(), {0, 0}, {1, 0}, {0, kBannerHeight / 2.0f},
                                  {0, static_cast<float>(kBannerHeight)});
        strip->AddComponent<Platform::UI::Image>()->SetColor({0.13f, 0.32f, 0.42f, 1});
        GameObject* picture = Child("Picture", strip->transform(), {0, 0.5f}, {0, 0.5f}, {60, 0}, {90, 90});
        auto* image = picture->AddComponent<Platform::UI::Image>();
        image->SetSpritePath(kBannerPicture);
        image->preserveAspect = true;
        image->raycastTarget = false;
        Label(Child("Text", strip->transform(), Vector2::zero(), Vector2::one(), {50, 0}, {-120, 0}),
              ServiceScreen::Text("txtHouseAdBanner", "Moorvale: a lakeside stay is waiting"), 24,
              Platform::UI::TextAlignment::Center);
        _banner = Handle<GameObject>(banner);
    }
    banner->SetActive(true);
    _bannerVisible = true;
}

void HouseAdNetwork::HideBanner() {
    if (GameObject* banner = _banner.Get()) banner->SetActive(false);
    _bannerVisible = false;
}

// Unlike HideBanner, this also forgets the load, so ShowBanner does nothing until a banner is
// loaded again.
void HouseAdNetwork::DestroyBanner() {
    if (GameObject* banner = _banner.Get()) Object::Destroy(banner);
    _banner = {};
    _bannerVisible = false;
    _bannerLoaded = false;
}

bool HouseAdNetwork::IsBannerVisible() const {
    return _bannerVisible;
}

namespace {
std::shared_ptr<IAdNetwork>& Current() {
    static std::shared_ptr<IAdNetwork> network;
    return network;
}
}  // namespace

// Creates the house network on first use, or after Set was given an empty pointer. The reference
// does not own the network, so it should not be kept across a call to Set.
IAdNetwork& IAdNetwork::Instance() {
    auto& network = Current();
    if (!network) network = std::make_shared<HouseAdNetwork>();
    return *network;
}

void IAdNetwork::Set(std::shared_ptr<IAdNetwork> network) {
    Current() = std::move(network);
}

}  // namespace Platform::Services
