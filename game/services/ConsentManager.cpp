/*
 * Runs the consent steps as a chain of callbacks: update the information, load the form, show it
 * if there is one, then evaluate the result. The paths that reach the end go through Evaluate,
 * which refreshes the two flags and then calls the caller back. The static methods work on the
 * stored choice alone and need no live manager.
 */
#include "game/services/ConsentManager.h"

#include <string>
#include <utility>

#include "game/core/config/OrlDefine.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentProvider.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

REGISTER_COMPONENT(ConsentManager);

namespace {
const std::string& Key() {
    static const std::string key(Orl::OrlDefine::EUConsentKey);
    return key;
}
}  // namespace

void ConsentManager::RequestConsent(Finished onFinished) {
    auto& consent = Platform::Services::IConsentProvider::Instance();
    // The answers may come after this component is gone. The handle then yields null and the chain
    // stops without calling onFinished.
    Platform::Handle<ConsentManager> self(this);
    // The lambda is mutable so that the captured callback can be moved out on the error path.
    consent.RequestInfoUpdate(false, [self, onFinished, &consent](const std::string& error) mutable {
        auto* manager = self.Get();
        if (!manager) return;
        if (!error.empty()) {
            Game::Log::Warning("[ConsentManager] consent information update failed: " + error);
            manager->Evaluate(std::move(onFinished), false);
            return;
        }
        consent.LoadForm([self, onFinished, &consent](const std::string& loadError, bool gotForm) mutable {
            auto* m = self.Get();
            if (!m) return;
            if (!loadError.empty()) {
                Game::Log::Warning("[ConsentManager] consent form failed to load: " + loadError);
                m->Evaluate(std::move(onFinished), false);
                return;
            }
            if (gotForm && consent.IsFormAvailable()) {
                consent.ShowForm([self, onFinished](const std::string& showError) mutable {
                    if (!showError.empty())
                        Game::Log::Warning("[ConsentManager] consent form failed to show: " + showError);
                    // A form that failed to show still finishes the step, but with store false.
                    if (auto* shown = self.Get()) shown->Evaluate(std::move(onFinished), showError.empty());
                });
                return;
            }
            // With no form to show, the status as it stands is the outcome, and it is stored.
            m->EvaluateAndFinish(std::move(onFinished));
        });
    });
}

void ConsentManager::EvaluateAndFinish(Finished onFinished) {
    Evaluate(std::move(onFinished), true);
}

void ConsentManager::Evaluate(Finished onFinished, bool store) {
    auto& consent = Platform::Services::IConsentProvider::Instance();
    const auto status = consent.Status();
    _canRequestAds = consent.CanRequestAds();
    // Any status other than Obtained counts as no consent.
    _hasUserConsent = status == Platform::Services::ConsentStatus::Obtained;
    // After an error the player was never really asked: nothing is stored, so the next start
    // asks again.
    if (store) Platform::PlayerPrefs::SetInt(Key(), _hasUserConsent ? 1 : 0);
    // Called last, so the callback can already read the new flags and the stored value.
    if (onFinished) onFinished();
}

int ConsentManager::StoredConsent() {
    return Platform::PlayerPrefs::GetInt(Key(), -1);
}

void ConsentManager::ToggleStoredConsent() {
    // A value never asked for becomes "no consent", as the toggle shows it.
    Platform::PlayerPrefs::SetInt(Key(), StoredConsent() == 0 ? 1 : 0);
    // Reads the value back from storage, so it has to follow the write.
    PassStoredConsentToAds();
}

void ConsentManager::PassStoredConsentToAds() {
    // A stored -1 is passed on as no consent, just like 0.
    const bool consent = StoredConsent() == 1;
    Platform::Services::IAdNetwork::Instance().SetHasUserConsent(consent);
    Game::Log::Info(std::string("[ConsentManager] ads run with") + (consent ? "" : "out") + " user consent");
}

}  // namespace Game::Services
