#pragma once
// Slides the managed HUD elements as the setting on top asks. Screens and popups push their
// setting when they open and take it off when they close; the HUD then goes back to the setting
// of the screen below. Settings are shared records: the same record is found again by identity.
#include <memory>
#include <string>
#include <vector>

#include "kit/widgets/UIGlobalAnimationItem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Brisko::UI {

struct SettingInfo {
    std::string Name;
    // Absent until first used.
    std::shared_ptr<std::vector<SettingItemInfo>> LstItems;
    void VisitFields(Platform::FieldVisitor& v);
};
using SettingInfoPtr = std::shared_ptr<SettingInfo>;

class UIGlobalAnimation : public Platform::MonoBehaviour {
public:
    using SettingInfo = Brisko::UI::SettingInfo;
    using SettingItemInfo = Brisko::UI::SettingItemInfo;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Show(const SettingInfoPtr& info);
    void Hide(const SettingInfoPtr& info);
    void Setup(const SettingInfoPtr& info);
    void PlayItem(UIGlobalAnimationItem* item, const SettingItemInfo& info);

    const std::vector<Platform::Handle<UIGlobalAnimationItem>>& LstItems() const { return _lstItems; }
    void SetItems(std::vector<UIGlobalAnimationItem*> items);
    const SettingInfoPtr& CurrentInfo() const { return _currentInfo; }
    const std::vector<SettingInfoPtr>& VisibleSettings() const { return _lstVisibleSetting; }

    Platform::UI::UIEvent<const SettingInfoPtr&> OnShow;
    Platform::UI::UIEvent<const SettingInfoPtr&> OnHide;
    Platform::UI::UIEvent<const SettingInfoPtr&> OnSetup;

private:
    std::vector<Platform::Handle<UIGlobalAnimationItem>> _lstItems;
    SettingInfoPtr _currentInfo;
    std::vector<SettingInfoPtr> _lstVisibleSetting;
};

}  // namespace Brisko::UI
