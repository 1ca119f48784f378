#pragma once
// The privacy-consent step before the ad network starts: asks the consent service (its form is
// the first-run consent dialog on the desktop), keeps its two answers for this run and stores the
// outcome under "EU_Consent_Key" (-1 or absent: never asked, 0: no consent, 1: consent). An error
// anywhere stores nothing, so the next start asks again.
#include <functional>

#include "kit/utils/ManualSingletonMono.h"

namespace Game::Services {

class ConsentManager : public Dask::Utils::ManualSingletonMono<ConsentManager> {
public:
    using Finished = std::function<void()>;

    bool CanRequestAds() const { return _canRequestAds; }
    bool HasUserConsent() const { return _hasUserConsent; }

    void RequestConsent(Finished onFinished);
    void EvaluateAndFinish(Finished onFinished);

    // The stored value: -1 never asked, 0 no consent, 1 consent.
    static int StoredConsent();
    // What the settings toggle does: stores the negation of the current value and hands it to the
    // ad network at once, so a withdrawn consent applies to the next ad already.
    static void ToggleStoredConsent();
    // Hands the stored choice to the ad network (every start, and after every change).
    static void PassStoredConsentToAds();

private:
    void Evaluate(Finished onFinished, bool store);
    bool _canRequestAds = false;
    bool _hasUserConsent = false;
};

}  // namespace Game::Services
