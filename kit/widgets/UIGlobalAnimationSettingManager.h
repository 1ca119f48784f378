#pragma once
// The stack of the HUD settings of the open screens, last = top. Emptying it leaves the default
// (empty) setting on it, which hides every element.
#include <vector>

#include "kit/utils/Singleton.h"
#include "kit/widgets/UIGlobalAnimation.h"

namespace Brisko::UI {

class UIGlobalAnimationSettingManager : public Dask::Utils::Singleton<UIGlobalAnimationSettingManager> {
public:
    void Add(const SettingInfoPtr& info);
    void Remove(const SettingInfoPtr& info);
    static SettingInfoPtr CreateDefaultSetting() { return std::make_shared<SettingInfo>(); }
    // The stack as one error-level line, bottom first.
    void Log() const;

    const std::vector<SettingInfoPtr>& Settings() const { return _lstSettings; }
    void ResetForTests() { _lstSettings.clear(); }

private:
    std::vector<SettingInfoPtr> _lstSettings;
};

// The element names designers pick from; nothing in the program reads it.
struct UIGlobalAnimationConfigure {
    std::vector<std::string> LstNames;
};

}  // namespace Brisko::UI
