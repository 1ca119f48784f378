/*
 * Ties a settings record to the life of a screen object: four flags choose which lifecycle events
 * push the record on the manager's stack or take it off. Show and Hide do the same on demand.
 * Everything works on the one shared _info, because the manager finds a record by pointer, not by
 * content.
 */
#include "kit/widgets/UIGlobalAnimationSetting.h"

#include "kit/widgets/UIGlobalAnimationSettingManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalAnimationSetting);

void UIGlobalAnimationSetting::VisitFields(Platform::FieldVisitor& v) {
    SettingInfo info = _info ? *_info : SettingInfo{};
    v.Field("_info", info);
    // Reading makes a new record, so a record pushed earlier is no longer the one that Remove will
    // look for.
    if (v.IsReading()) _info = std::make_shared<SettingInfo>(std::move(info));
    v.Field("_showOnAwake", _showOnAwake).Field("_hideOnDestroy", _hideOnDestroy);
    v.Field("_showOnEnable", _showOnEnable).Field("_hideOnDisable", _hideOnDisable);
}

void UIGlobalAnimationSetting::Awake() {
    if (_showOnAwake) UIGlobalAnimationSettingManager::Instance().Add(_info);
}

void UIGlobalAnimationSetting::OnEnable() {
    if (_showOnEnable) UIGlobalAnimationSettingManager::Instance().Add(_info);
}

void UIGlobalAnimationSetting::OnDisable() {
    if (_hideOnDisable) UIGlobalAnimationSettingManager::Instance().Remove(_info);
}

void UIGlobalAnimationSetting::OnDestroy() {
    if (_hideOnDestroy) UIGlobalAnimationSettingManager::Instance().Remove(_info);
}

void UIGlobalAnimationSetting::Show() {
    if (!_info) _info = std::make_shared<SettingInfo>();
    // The name serves the manager's log line; lookup does not use it.
    _info->Name = gameObject()->name();
    UIGlobalAnimationSettingManager::Instance().Add(_info);
}

void UIGlobalAnimationSetting::Hide() {
    if (!_info) return;
    _info->Name = gameObject()->name();
    UIGlobalAnimationSettingManager::Instance().Remove(_info);
}

}  // namespace Brisko::UI
