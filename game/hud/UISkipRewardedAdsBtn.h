#pragma once
// On a button that grants a reward for a rewarded ad: once the player owns the skip-rewarded-ads
// entitlement the button drops its ad icon and takes its free look.
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UISkipRewardedAdsBtn : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Fire-and-forget: waits (up to about 30 s) for remote configuration, then sets the look.
    void UpdateRewardedAdsBtnUI();
    Platform::UI::Text* TextFree() const { return _textFree.Get(); }

private:
    static Platform::Async::Task<void> Refresh(Platform::Handle<UISkipRewardedAdsBtn> self);
    void ApplyLook();

    Platform::Handle<Platform::UI::Image> _bgBtn;
    Platform::Handle<Platform::GameObject> _objIconAds;
    std::string _rewardedAdsSprite, _freeRewardedAdsSprite;
    Platform::Handle<Platform::UI::Text> _textFree;
    bool _subscribed = false;
};

}  // namespace Game::UI
