/*
 * Applies named settings to a set of HUD items and keeps the open settings as a stack with the
 * latest on top. Show puts a setting on top and applies it; Hide removes one and, if it was the
 * top, first applies the one below. Setup does the applying: it finds each item's entry by name
 * and lets PlayItem show or hide the item. Settings are compared by pointer, so Hide needs the
 * same object that Show was given.
 */
#include "kit/widgets/UIGlobalAnimation.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalAnimation);

void SettingInfo::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Name", Name);
    if (v.IsReading()) {
        std::vector<SettingItemInfo> items;
        v.Field("LstItems", items);
        // A new list replaces the old one, so other SettingInfo copies that share the old list
        // keep their entries.
        LstItems = std::make_shared<std::vector<SettingItemInfo>>(std::move(items));
    } else {
        // A copy is visited when not reading, so a missing list appears as an empty one and
        // LstItems itself stays null.
        std::vector<SettingItemInfo> items = LstItems ? *LstItems : std::vector<SettingItemInfo>{};
        v.Field("LstItems", items);
    }
}

void UIGlobalAnimation::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstItems", _lstItems);
}

void UIGlobalAnimation::SetItems(std::vector<UIGlobalAnimationItem*> items) {
    _lstItems.clear();
    for (auto* item : items) _lstItems.emplace_back(item);
}

// Elements only ever move through settings: they start hidden.
void UIGlobalAnimation::Awake() {
    for (auto& item : _lstItems)
        if (item) item->Hide(true);
}

void UIGlobalAnimation::PlayItem(UIGlobalAnimationItem* item, const SettingItemInfo& info) {
    if (!item) return;
    if (info.Enable)
        item->Show(info);
    else
        item->Hide(false);
}

void UIGlobalAnimation::Setup(const SettingInfoPtr& info) {
    if (!info) return;
    // This changes the caller's object: a missing list becomes an empty one.
    if (!info->LstItems) info->LstItems = std::make_shared<std::vector<SettingItemInfo>>();
    for (auto& handle : _lstItems) {
        UIGlobalAnimationItem* item = handle.Get();
        if (!item) continue;
        const auto& entries = *info->LstItems;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const SettingItemInfo& e) { return e.Name == item->Name(); });
        // An item without an entry is not skipped: it is played with a default entry carrying only
        // its name, so it does not keep the previous layout's settings.
        SettingItemInfo entry;
        if (it != entries.end())
            entry = *it;
        else
            entry.Name = item->Name();
        PlayItem(item, entry);
    }
    _currentInfo = info;
    OnSetup.Invoke(info);
}

void UIGlobalAnimation::Show(const SettingInfoPtr& info) {
    if (!info) return;
    // Removed before it is added, so a setting shown again moves to the top and is not listed
    // twice: with A, B open, showing A gives B, A.
    std::erase(_lstVisibleSetting, info);
    _lstVisibleSetting.push_back(info);
    Setup(info);
    OnShow.Invoke(info);
}

void UIGlobalAnimation::Hide(const SettingInfoPtr& info) {
    auto it = std::find(_lstVisibleSetting.begin(), _lstVisibleSetting.end(), info);
    if (!info || it == _lstVisibleSetting.end()) return;
    const size_t index = static_cast<size_t>(it - _lstVisibleSetting.begin());
    // Only closing the top changes the layout: with A, B, C open, hiding B just removes it, while
    // hiding C applies B.
    if (index + 1 == _lstVisibleSetting.size()) {
        // The top goes: the HUD takes the layout of the screen below, or hides entirely.
        if (index > 0)
            Setup(_lstVisibleSetting[index - 1]);
        else
            Setup(std::make_shared<SettingInfo>());
    }
    _lstVisibleSetting.erase(_lstVisibleSetting.begin() + static_cast<std::ptrdiff_t>(index));
    OnHide.Invoke(info);
}

}  // namespace Brisko::UI
