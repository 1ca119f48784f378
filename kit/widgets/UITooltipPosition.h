#pragma once
// One of the tooltip's placements: a bubble that grows in at a screen point, with the content
// area the panel fills. All placements share one toggle group, so only one is ever visible.
#include "kit/ui/ZoToggle.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::UI {

struct PosSetting {
    Platform::Vector2 ScreenPoint;
    bool EnableBg = true;
    Platform::Vector2 Size;
};

class UITooltipContent;

class UITooltipPosition : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    void Show(const PosSetting& setting);
    void Hide();
    void AttachContent(UITooltipContent* content);

    struct Parts {
        Platform::UI::Canvas* canvas = nullptr;
        Game::UI::ZoToggle* toggle = nullptr;
        Platform::UI::RectTransform* bubble = nullptr;
        Platform::UI::RectTransform* content = nullptr;
        Platform::GameObject* background = nullptr;
    };
    void SetParts(const Parts& parts);
    Platform::UI::RectTransform* Bubble() const { return _rTrans.Get(); }
    Platform::UI::RectTransform* ContentArea() const { return _rTransContent.Get(); }
    Platform::GameObject* Background() const { return _objBackground.Get(); }
    Game::UI::ZoToggle* Toggle() const { return _zoToggle.Get(); }

    float _fromScale = 0.3f;
    float _toScale = 1;
    float _duration = 0.5f;

private:
    Platform::Handle<Platform::UI::Canvas> _canvas;
    Platform::Handle<Game::UI::ZoToggle> _zoToggle;
    Platform::Handle<Platform::UI::RectTransform> _rTrans;
    Platform::Handle<Platform::UI::RectTransform> _rTransContent;
    Platform::Handle<Platform::GameObject> _objBackground;
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tweener;
};

}  // namespace Brisko::UI
