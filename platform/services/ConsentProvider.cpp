/*
 * Answers the consent calls locally and asks the player in a dialog it builds itself. An
 * information update has to succeed first: it settles an unknown status and, in Ask mode, makes
 * the form available. ShowForm then stores the caller's callback and builds the dialog, whose
 * buttons lead to Choose, which sets the status, removes the dialog and runs the callback. The
 * stored callback doubles as the sign that a dialog is open. One shared provider serves the whole
 * program and can be replaced.
 */
#include "platform/services/ConsentProvider.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/services/ServiceScreen.h"
#include "platform/ui/Button.h"

namespace Platform::Services {

namespace {

constexpr Color kInk{0.12f, 0.1f, 0.1f, 1};

GameObject* Panel(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                  Vector2 size, Color color) {
    return ServiceScreen::Panel(name, parent, anchorMin, anchorMax, position, size, color);
}

void Label(GameObject* parent, const std::string& text, float size) {
    ServiceScreen::Label(parent, text, size, kInk, {-30, -20});
}

}  // namespace

// The dialog would otherwise outlive its provider with buttons that do nothing. A callback still
// waiting is discarded, not run.
DialogConsentProvider::~DialogConsentProvider() {
    DropDialog();
}

// The answer is posted to the main thread, not given inside this call. The provider must be owned
// by a shared_ptr: otherwise weak_from_this is empty and the task returns without calling done, as
// it does when the provider is gone by then.
void DialogConsentProvider::RequestInfoUpdate(bool, Done done) {
    std::weak_ptr<DialogConsentProvider> self = weak_from_this();
    Platform::MainThread::Post([self, done = std::move(done)] {
        auto p = self.lock();
        if (!p) return;
        // Leaves _updated and the status as they were, so a failed update makes no form available.
        if (p->_mode == Mode::UpdateFails) {
            if (done) done("the consent service cannot be reached");
            return;
        }
        p->_updated = true;
        // Only an unknown status is settled here, so a second update does not undo an Obtained
        // from the dialog.
        if (p->_status == ConsentStatus::Unknown)
            p->_status = p->_mode == Mode::Ask ? ConsentStatus::Required : ConsentStatus::NotRequired;
        if (done) done("");
    });
}

// Answers at once, inside the call. Before an update, or in a mode without a form, it reports no
// error and no form.
void DialogConsentProvider::LoadForm(std::function<void(const std::string&, bool)> done) {
    if (done) done("", _mode == Mode::Ask && _updated);
}

bool DialogConsentProvider::CanRequestAds() const {
    return _status == ConsentStatus::Obtained || _status == ConsentStatus::NotRequired ||
           _status == ConsentStatus::Required;
}

void DialogConsentProvider::ShowForm(Done done) {
    if (!IsFormAvailable()) {
        if (done) done("no consent form is loaded");
        return;
    }
    // The callback must not be empty, because IsDialogOpen and Choose take an empty one to mean
    // that no dialog is open.
    _onDismissed = std::move(done);
    // A dialog from an earlier call goes first, so two never stack.
    DropDialog();
    GameObject* root = ServiceScreen::Root("ConsentDialog", 32500);
    Panel("Shade", root->transform(), Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero(),
          {0, 0, 0, 0.6f});
    GameObject* box = Panel("Box", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::zero(), {460, 420},
                            {0.98f, 0.95f, 0.88f, 1});
    GameObject* message =
        Panel("Message", box->transform(), {0.5f, 1}, {0.5f, 1}, {0, -140}, {440, 250}, {0, 0, 0, 0});
    // In the player's language where the table has it; the English words otherwise.
    const auto text = [](const char* term, const char* english) {
        return ServiceScreen::Text(term, english);
    };
    Label(message,
          text("txtConsentMessage",
               "Moorvale shows ads to pay for itself. May our ad partners use data from this device to "
               "choose ads that suit you? You can change this at any time in Settings."),
          22);
    // The buttons hold the provider weakly, so a press after it is gone does nothing.
    std::weak_ptr<DialogConsentProvider> self = weak_from_this();
    // The two buttons sit 210 apart and are 190 wide, which leaves 20 between them.
    GameObject* accept = Panel("Accept", box->transform(), {0.5f, 0}, {0.5f, 0}, {105, 60}, {190, 70},
                               {0.36f, 0.72f, 0.42f, 1});
    ServiceScreen::Caption(accept, text("txtConsentAccept", "Accept"), 26, kInk);
    accept->AddComponent<Platform::UI::Button>()->onClick.AddListener([self] {
        if (auto p = self.lock()) p->Choose(true);
    });
    GameObject* decline = Panel("Decline", box->transform(), {0.5f, 0}, {0.5f, 0}, {-105, 60}, {190, 70},
                                {0.8f, 0.8f, 0.8f, 1});
    ServiceScreen::Caption(decline, text("txtConsentDecline", "No, thanks"), 26, kInk);
    decline->AddComponent<Platform::UI::Button>()->onClick.AddListener([self] {
        if (auto p = self.lock()) p->Choose(false);
    });
    _dialog = Handle<GameObject>(root);
}

void DialogConsentProvider::Choose(bool consent) {
    // Ignores a press when no dialog is open, such as a second one after the choice was made.
    if (!_onDismissed) return;
    // The scale has no value for a refusal, so declining leaves the status at Required.
    _status = consent ? ConsentStatus::Obtained : ConsentStatus::Required;
    DropDialog();
    // The member is emptied before the call, so the callback may show the form again; clearing it
    // afterwards would wipe the callback that the new dialog had just stored.
    auto done = std::exchange(_onDismissed, nullptr);
    done("");
}

void DialogConsentProvider::DropDialog() {
    if (GameObject* dialog = _dialog.Get()) Object::Destroy(dialog);
    _dialog = {};
}

namespace {
// A local static is built at first use, so other static initialisers may call this in any order.
std::shared_ptr<IConsentProvider>& Current() {
    static std::shared_ptr<IConsentProvider> provider;
    return provider;
}
}  // namespace

// Creates the dialog provider on first use, through make_shared because RequestInfoUpdate and
// ShowForm need weak_from_this. Do not keep the reference across Set, which may destroy the object
// behind it.
IConsentProvider& IConsentProvider::Instance() {
    auto& provider = Current();
    if (!provider) provider = std::make_shared<DialogConsentProvider>();
    return *provider;
}

// Passing null makes the next Instance call start a new dialog provider, with its status Unknown
// again.
void IConsentProvider::Set(std::shared_ptr<IConsentProvider> provider) {
    Current() = std::move(provider);
}

}  // namespace Platform::Services
