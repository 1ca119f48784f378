/*
 * Shows a list of offers fetched from a server and passes on the rewards that server grants. Init
 * must succeed before Launch, which stores the listener, asks for the offers and builds the screen
 * when they arrive. A press on an offer goes through Complete to the server's Claim, and a granted
 * claim marks the offer and redraws the list. Server answers and button presses reach the wall
 * through weak pointers, so it must be owned by a shared_ptr; otherwise those callbacks do
 * nothing.
 */
#include "platform/services/Offerwall.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/services/ServiceScreen.h"
#include "platform/ui/Button.h"

namespace Platform::Services {

namespace {

GameObject* Box(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                Vector2 position, Vector2 size, Color color) {
    return ServiceScreen::Panel(name, parent, anchorMin, anchorMax, position, size, color);
}

void Label(GameObject* parent, const std::string& text, float size, Color color = {0.1f, 0.1f, 0.12f, 1}) {
    ServiceScreen::Label(parent, text, size, color);
}

}  // namespace

HouseOfferwall::~HouseOfferwall() {
    Destroy();
}

void HouseOfferwall::Init(const OfferwallConfig& config, OfferwallInitListener listener) {
    _config = config;
    if (!_server) {
        if (listener.onInitFailed) listener.onInitFailed("no offer server is set");
        return;
    }
    _initialized = true;
    if (listener.onInitSuccess) listener.onInitSuccess();
}

void HouseOfferwall::Launch(OfferwallListener listener) {
    // Stored before the checks, so that the failure below has a listener to report to.
    _listener = std::move(listener);
    if (!_initialized || !_server) {
        if (_listener.onFailed) _listener.onFailed("the offerwall is not initialised");
        return;
    }
    // The answer may come after the wall has been released; the weak pointer then fails to lock
    // and the answer is dropped.
    std::weak_ptr<HouseOfferwall> self = weak_from_this();
    _server->ListOffers([self](std::vector<OfferwallOffer> offers, const std::string& error) {
        auto wall = self.lock();
        if (!wall) return;
        if (!error.empty()) {
            if (wall->_listener.onFailed) wall->_listener.onFailed(error);
            return;
        }
        wall->_offers = std::move(offers);
        wall->BuildScreen();
        if (wall->_listener.onShowed) wall->_listener.onShowed();
    });
}

void HouseOfferwall::Complete(const std::string& offerId) {
    auto it = std::find_if(_offers.begin(), _offers.end(), [&](const auto& o) { return o.id == offerId; });
    // An unknown id or an offer already claimed is ignored without telling the listener.
    if (!_server || it == _offers.end() || it->claimed) return;
    std::weak_ptr<HouseOfferwall> self = weak_from_this();
    _server->Claim(offerId, [self, offerId](std::optional<OfferwallReward> reward, const std::string& error) {
        auto wall = self.lock();
        if (!wall) return;
        if (!reward) {
            Platform::Debug::LogWarning("[Offerwall] the server refused " + offerId + ": " + error);
            if (wall->_listener.onFailed) wall->_listener.onFailed(error);
            return;
        }
        // The offer is looked up again by id, since another Launch may have replaced the list
        // while the claim was under way and the earlier iterator would dangle.
        for (auto& o : wall->_offers)
            if (o.id == offerId) o.claimed = true;
        // A claim answered after the player closed the screen must not open it again, though its
        // reward is still reported.
        if (wall->IsOpen()) wall->BuildScreen();
        if (wall->_listener.onRewardClaimed) wall->_listener.onRewardClaimed(*reward);
    });
}

void HouseOfferwall::Close() {
    // A second Close does nothing, so onClosed is called once for each open screen. Destroy takes
    // the screen away without calling it.
    if (!IsOpen()) return;
    Destroy();
    if (_listener.onClosed) _listener.onClosed();
}

void HouseOfferwall::Destroy() {
    if (GameObject* screen = _screen.Get()) Object::Destroy(screen);
    // Clearing the handle makes IsOpen false right away, whenever the object itself is removed.
    _screen = {};
}

void HouseOfferwall::BuildScreen() {
    // The screen is rebuilt whole rather than updated, so the old one goes first.
    Destroy();
    GameObject* root = ServiceScreen::Root("Offerwall", 31500);
    Box("Back", root->transform(), Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero(),
        {0.93f, 0.9f, 0.82f, 1});
    Label(Box("Title", root->transform(), {0, 1}, {1, 1}, {0, -60}, {0, 100}, {0.13f, 0.32f, 0.42f, 1}),
          ServiceScreen::Text("txtOfferwallTitle", "Offers: earn coins, clovers and gems"), 28, {1, 1, 1, 1});
    std::weak_ptr<HouseOfferwall> self = weak_from_this();
    // Rows are 100 high and 120 apart, leaving gaps of 20: the first three are placed at -170,
    // -290 and -410.
    float y = -170;
    for (const auto& offer : _offers) {
        GameObject* row = Box("Offer " + offer.id, root->transform(), {0.5f, 1}, {0.5f, 1}, {0, y},
                              {480, 100}, {1, 1, 1, 1});
        GameObject* text =
            Box("Info", row->transform(), {0, 0}, {0.65f, 1}, Vector2::zero(), Vector2::zero(), {0, 0, 0, 0});
        Label(text, offer.title + "\n+" + std::to_string(offer.amount) + " " + offer.currency, 22);
        GameObject* button =
            Box("Do", row->transform(), {1, 0.5f}, {1, 0.5f}, {-85, 0}, {150, 70},
                offer.claimed ? Color{0.75f, 0.75f, 0.75f, 1} : Color{0.36f, 0.72f, 0.42f, 1});
        ServiceScreen::Caption(button,
                               offer.claimed ? ServiceScreen::Text("txtOfferwallDone", "Done")
                                             : ServiceScreen::Text("txtOfferwallComplete", "Complete"),
                               24, {0.1f, 0.1f, 0.12f, 1});
        // A claimed offer keeps its grey box but gets no button component, so it can't be pressed.
        if (!offer.claimed) {
            // The listener keeps its own copy of the id, because a reference into _offers would
            // dangle once the list is replaced.
            const std::string id = offer.id;
            button->AddComponent<Platform::UI::Button>()->onClick.AddListener([self, id] {
                if (auto wall = self.lock()) wall->Complete(id);
            });
        }
        y -= 120;
    }
    GameObject* close =
        Box("Close", root->transform(), {0.5f, 0}, {0.5f, 0}, {0, 90}, {220, 80}, {0.8f, 0.3f, 0.3f, 1});
    ServiceScreen::Caption(close, ServiceScreen::Text("txtClose", "Close"), 28, {1, 1, 1, 1});
    close->AddComponent<Platform::UI::Button>()->onClick.AddListener([self] {
        if (auto wall = self.lock()) wall->Close();
    });
    _screen = Handle<GameObject>(root);
}

namespace {
std::shared_ptr<IOfferwall>& Current() {
    // A local static is constructed on first use, so it doesn't depend on the initialization order
    // of other globals.
    static std::shared_ptr<IOfferwall> offerwall;
    return offerwall;
}
}  // namespace

IOfferwall& IOfferwall::Instance() {
    auto& offerwall = Current();
    // Also reached after Set was given null, which makes the next call create a fresh house wall.
    // That one has no server until SetServer is called, and its Init fails before then.
    if (!offerwall) offerwall = std::make_shared<HouseOfferwall>();
    return *offerwall;
}

void IOfferwall::Set(std::shared_ptr<IOfferwall> offerwall) {
    Current() = std::move(offerwall);
}

}  // namespace Platform::Services
