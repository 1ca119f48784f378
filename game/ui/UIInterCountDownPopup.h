#pragma once
// Warns that an automatic interstitial is about to play, with the seconds left. It follows the ad
// facade's timers and never starts an ad itself: idle mode counts the idle seconds toward the
// idle interstitial, break-time mode the seconds toward the next break-time one.
#include <memory>
#include <string>

#include "game/services/AdsType.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Text.h"

namespace Game::UI {

// One entry of the interstitial reward list of remote configuration.
struct Inter_Reward {
    std::string Id;
    int32_t Amount = 0;
};

class UIInterCountDownPopup : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        Game::Services::AdsType AdsType = Game::Services::AdsType::AFK;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void CountDownInterAFK(int seconds);
    void CountDownInterBreakTime(int seconds);
    void OnDestroy() override;

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    void SetSeconds(int seconds);
    Platform::Handle<Platform::UI::Text> _countDownTxt;
    std::shared_ptr<Param> _param;
};

}  // namespace Game::UI
