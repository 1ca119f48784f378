#pragma once
// A screen's or popup's wish for the HUD: which elements show and where. It can add itself to the
// setting stack when created or enabled and take itself off when disabled or destroyed.
#include "kit/widgets/UIGlobalAnimation.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::UI {

class UIGlobalAnimationSetting : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    const SettingInfoPtr& Info() const { return _info; }
    void SetInfo(SettingInfoPtr info) { _info = std::move(info); }

    bool _showOnAwake = false;
    bool _hideOnDestroy = false;
    bool _showOnEnable = false;
    bool _hideOnDisable = false;

private:
    SettingInfoPtr _info;
};

}  // namespace Brisko::UI
