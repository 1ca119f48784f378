/*
 * Shows the seconds left before an ad by listening to one of two AdsManager timers. OnShowing
 * picks the timer from the parameter, and its change event then drives the text until OnHiding or
 * OnDestroy removes the handler. The flag countingDownInter on the shared manager is set on
 * showing and cleared on hiding.
 */
#include "game/ui/UIInterCountDownPopup.h"

#include <algorithm>

#include "game/core/config/FirebaseManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/services/AdsManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Game::Services::AdsManager;
using Game::Services::AdsType;

REGISTER_COMPONENT(UIInterCountDownPopup);

namespace {
AdsManager* Ads() {
    return AdsManager::IsInstanceValid() ? AdsManager::Instance() : nullptr;
}
}  // namespace

void UIInterCountDownPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_countDownTxt", _countDownTxt);
}

void UIInterCountDownPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    if (!Parameter()) return;
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    auto* ads = Ads();
    // Without a parameter of this popup's own type, or without the manager, nothing is subscribed
    // and the text stays as it was.
    if (!_param || !ads) return;
    ads->countingDownInter = true;
    if (_param->AdsType == AdsType::Break_Time) {
        // Called once by hand so the text is right before the timer's first change.
        CountDownInterBreakTime(static_cast<int>(ads->interTimer));
        ads->OnInterTimerChange() += {this, &UIInterCountDownPopup::CountDownInterBreakTime};
    } else if (_param->AdsType == AdsType::AFK) {
        CountDownInterAFK(static_cast<int>(ads->AFKTimer));
        ads->OnAFKTimerChange() += {this, &UIInterCountDownPopup::CountDownInterAFK};
    }
}

void UIInterCountDownPopup::SetSeconds(int seconds) {
    if (auto* t = _countDownTxt.Get()) t->SetText(std::to_string(std::max(0, seconds)));
}

void UIInterCountDownPopup::CountDownInterAFK(int seconds) {
    // With the fallbacks of 60 and 3, 58 idle seconds show 2, while 12 is below 57 and closes the
    // popup.
    const int afk = FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::afk_time, 60);
    const int countdown = FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::countdown_inter_ads, 3);
    // The idle timer went back (a touch): no ad is coming.
    if (seconds < afk - countdown) Hide(false);
    SetSeconds(afk - seconds);
}

void UIInterCountDownPopup::CountDownInterBreakTime(int seconds) {
    // A timer past the interval gives a negative number here, which SetSeconds holds at 0.
    SetSeconds(Orl::OrlUtil::GetTimeShowInterAds() - seconds);
}

void UIInterCountDownPopup::OnDestroy() {
    UIPopupOrl::OnDestroy();
    if (auto* ads = Ads()) {
        // Covers a destroy that comes without a hide: a handler bound to this must not outlive the
        // popup. Both are removed because the mode is not checked here.
        ads->OnAFKTimerChange() -= {this, &UIInterCountDownPopup::CountDownInterAFK};
        ads->OnInterTimerChange() -= {this, &UIInterCountDownPopup::CountDownInterBreakTime};
    }
}

void UIInterCountDownPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    if (auto* ads = Ads()) {
        ads->countingDownInter = false;
        ads->OnAFKTimerChange() -= {this, &UIInterCountDownPopup::CountDownInterAFK};
        ads->OnInterTimerChange() -= {this, &UIInterCountDownPopup::CountDownInterBreakTime};
    }
}

}  // namespace Game::UI
