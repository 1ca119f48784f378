#include "game/liveops/UILiveOpsRewards.h"

#include <algorithm>
#include <cstdio>

#include "game/core/config/ConfigManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UILiveOpsRewards);

void UILiveOpsRewards::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtTimer", _txtTimer).Field("_txtProgress", _txtProgress).Field("_txtNextLevel", _txtNextLevel);
}

std::string UILiveOpsRewards::TimerText(int64_t remainSeconds) {
    const auto [days, hours, minutes, seconds] =
        Orl::OrlUtil::HandleTime(std::max<int64_t>(0, remainSeconds));
    if (days > 0) return UILiveOpsWelcomePopup::DayHourMinuteText(remainSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

void UILiveOpsRewards::CountDownTime(int64_t remainSeconds) {
    if (auto* t = _txtTimer.Get()) t->SetText(TimerText(remainSeconds));
}

void UILiveOpsRewards::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!LiveOpsManager::IsInstanceValid()) return;
    auto* manager = LiveOpsManager::Instance();
    if (_param && _param->LiveOpsEnded) {
        if (auto* t = _txtTimer.Get()) t->SetText("00:00:00:00");
        return;
    }
    // Progress toward the next level, measured from the current level's own threshold.
    const auto& table = Orl::Config::ConfigManager::ConfigLiveOpsReward;
    const int count = static_cast<int>(table.Records().size());
    const int current = manager->GetCurrentLevel();
    const int next = std::min(current + 1, std::max(0, count - 1));
    auto* cur = table.GetByLevel(std::max(current, 0));
    auto* nxt = table.GetByLevel(next);
    if (auto* t = _txtNextLevel.Get()) t->SetText(std::to_string(next));
    if (auto* t = _txtProgress.Get(); t && cur && nxt)
        t->SetText(std::to_string(manager->CleanPoint() - cur->CumCleanPoint) + "/" +
                   std::to_string(nxt->CleanPoint));
    CountDownTime(manager->GetLiveOpsRemainingSeconds());
    if (!_listening) {
        manager->ON_LIVEOPS_TIME_CHANGE() += {this, &UILiveOpsRewards::CountDownTime};
        _listening = true;
    }
}

void UILiveOpsRewards::OnHiding() {
    UIPopupOrl::OnHiding();
    if (_param && _param->OnHiding) {
        auto callback = _param->OnHiding;
        _param.reset();
        callback();
    }
    if (_listening && LiveOpsManager::IsInstanceValid())
        LiveOpsManager::Instance()->ON_LIVEOPS_TIME_CHANGE() -= {this, &UILiveOpsRewards::CountDownTime};
    _listening = false;
}

}  // namespace Game::LiveOps
