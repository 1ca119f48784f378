/*
 * Shows the event's title, description, icon, background and remaining time when the popup opens,
 * and runs the caller's close callback when it hides. The content is read from the event manager
 * once per showing, so the time does not tick while the popup is open. Its day text and template
 * placement are static helpers that the rewards popup also uses.
 */
#include "game/liveops/UILiveOpsWelcomePopup.h"

#include <cstdio>

#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UILiveOpsWelcomePopup);

namespace {
// Pads to at least two digits and never cuts: 5 gives "05" and 123 gives "123". The buffer has
// room for any 64-bit value with its sign.
std::string TwoDigits(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}
}  // namespace

void UILiveOpsWelcomePopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtTimer", _txtTimer)
        .Field("_txtTitle", _txtTitle)
        .Field("_txtDescription", _txtDescription)
        .Field("_mainBgContainer", _mainBgContainer)
        .Field("_iconCatchingLiveOps", _iconCatchingLiveOps);
}

// Negative time counts as zero. 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, so the
// text receives "01", "02" and "03", and the seconds are dropped.
std::string UILiveOpsWelcomePopup::DayHourMinuteText(int64_t remainSeconds) {
    const auto [days, hours, minutes, seconds] =
        Orl::OrlUtil::HandleTime(std::max<int64_t>(0, remainSeconds));
    (void)seconds;
    return Dask::Localization::TextLocalizer::GetString(
        "scDateHourMinute", Dask::Localization::LocalizationCategory::NONE, TwoDigits(days), TwoDigits(hours),
        TwoDigits(minutes));
}

void UILiveOpsWelcomePopup::PlaceEventTemplate(Platform::GameObject* holder, const std::string& path) {
    if (!holder) return;
    auto* t = holder->transform();
    // The old content goes first, so an empty path or a failed load leaves the holder empty.
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (auto* child = t->GetChild(i)) Platform::Object::Destroy(child->gameObject());
    if (path.empty()) return;
    if (auto tpl = Platform::Template::Load(path)) Platform::Object::Instantiate(*tpl, t);
}

void UILiveOpsWelcomePopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!LiveOpsManager::IsInstanceValid()) return;
    auto* manager = LiveOpsManager::Instance();
    const auto& assets = manager->LiveOpsAssets();
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    if (auto* t = _txtTitle.Get())
        t->SetText(TextLocalizer::GetString(assets.LiveOpsTitleKey, LocalizationCategory::LiveOps));
    if (auto* t = _txtDescription.Get())
        t->SetText(TextLocalizer::GetString(assets.LiveOpsDescriptionKey, LocalizationCategory::LiveOps));
    if (auto* icon = _iconCatchingLiveOps.Get(); icon && !assets.LiveOpsCatchingObjectSprite.empty())
        icon->SetSpritePath(assets.LiveOpsCatchingObjectSprite);
    PlaceEventTemplate(_mainBgContainer.Get(), assets.LiveOpsMainBg);
    if (auto* t = _txtTimer.Get()) t->SetText(DayHourMinuteText(manager->GetLiveOpsRemainingSeconds()));
}

void UILiveOpsWelcomePopup::OnHiding() {
    UIPopupOrl::OnHiding();
    if (_param && _param->OnCloseCallBack) {
        // The callback is copied and the parameter released before the call, so the function
        // outlives the reset and a hide triggered from inside it cannot run it again.
        auto callback = _param->OnCloseCallBack;
        _param.reset();
        callback();
    }
}

}  // namespace Game::LiveOps
