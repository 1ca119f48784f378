/*
 * Keeps the order of the pushed settings and tells the HUD's animation component, if there is one,
 * about each change of the top.
 */
#include "kit/widgets/UIGlobalAnimationSettingManager.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "kit/widgets/UIGlobal.h"

namespace Brisko::UI {

void UIGlobalAnimationSettingManager::Add(const SettingInfoPtr& info) {
    if (!info) return;
    // Erasing first keeps each record on the stack once: adding A to A, B, C gives B, C, A.
    std::erase(_lstSettings, info);
    _lstSettings.push_back(info);
    if (UIGlobal::IsInstanceValid())
        if (auto* anim = UIGlobal::Instance()->AnimComp()) anim->Show(info);
}

void UIGlobalAnimationSettingManager::Remove(const SettingInfoPtr& info) {
    if (!info) return;
    // Noted before the erase to tell whether the top changes. From A, B, taking off B shows A
    // again, while taking off A leaves B on top and needs no Show.
    const SettingInfoPtr previousTop = _lstSettings.empty() ? nullptr : _lstSettings.back();
    auto it = std::find(_lstSettings.begin(), _lstSettings.end(), info);
    if (it == _lstSettings.end()) return;
    _lstSettings.erase(it);
    if (_lstSettings.empty()) {
        Add(CreateDefaultSetting());
    } else if (_lstSettings.back() != previousTop) {
        if (UIGlobal* hub = UIGlobal::Instance())
            if (auto* anim = hub->AnimComp()) anim->Show(_lstSettings.back());
    }
    if (UIGlobal* hub = UIGlobal::Instance())
        if (auto* anim = hub->AnimComp()) anim->Hide(info);
}

void UIGlobalAnimationSettingManager::Log() const {
    std::string line;
    for (const auto& s : _lstSettings) line += s->Name + "->";
    Game::Log::Error(line);
}

}  // namespace Brisko::UI
