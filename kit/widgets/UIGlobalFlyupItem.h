#pragma once
// A pooled fly-up: an icon with the amount rises one world unit and fades, then goes back to
// its pool.
#include "kit/widgets/ItemInfo.h"
#include "kit/widgets/UIIcon.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace Brisko::UI {

class UIGlobalFlyupItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    Platform::Async::Routine Play(ItemInfo info, Platform::Vector2 screenPoint);

    void SetParts(UIIcon* icon, Platform::UI::Text* positive, Platform::UI::Text* negative) {
        _uiIcon = icon;
        _txtQuatity = positive;
        _txtNegativeQuatity = negative;
    }

    float _tweenTime = 1;

private:
    Platform::Handle<UIIcon> _uiIcon;
    Platform::Handle<Platform::UI::Text> _txtQuatity;
    Platform::Handle<Platform::UI::Text> _txtNegativeQuatity;
    Platform::Tweening::TweenerPtr<float> _fadeTween;
    Platform::Tweening::TweenerPtr<float> _moveTween;
};

}  // namespace Brisko::UI
