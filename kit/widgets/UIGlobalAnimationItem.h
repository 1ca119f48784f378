#pragma once
// A HUD element that slides between a hidden and a shown place as the top screen's setting asks.
// A setting may place it relative to any corner of the canvas while it keeps its own anchors.
#include <string>
#include <vector>

#include "kit/widgets/RectTransformUtils.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::UI {

struct SettingItemInfo {
    std::string Name;
    bool Enable = false;
    bool UseCustom = false;
    TextAnchor Anchor = TextAnchor::MiddleCenter;
    Platform::Vector2 AnchorPos;
    void VisitFields(Platform::FieldVisitor& v);
};

class UIGlobalAnimationItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

    void Show(const SettingItemInfo& info);
    void Hide(bool force);
    Platform::Vector2 CalculatePosition(const SettingItemInfo& info) const;
    void ShowCanvasGroup();
    void HideCanvasGroup();

    bool IsShowing() const { return _show; }
    const std::string& Name() const { return _name; }
    bool IsSliding() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }

    // Scene wiring (tests and tools).
    void SetParts(std::string name, Platform::UI::RectTransform* canvasRoot,
                  Platform::UI::RectTransform* rect, Platform::UI::CanvasGroup* group = nullptr);

    Platform::Vector2 _diablePos;
    Platform::Vector2 _enablePos;
    float _durationSecond = 0.5f;
    TextAnchor _originalAnchor = TextAnchor::MiddleCenter;

private:
    Platform::UI::RectTransform* Rect() const;

    std::string _name;
    Platform::Handle<Platform::UI::RectTransform> _rTransCanvasRoot;
    Platform::Handle<Platform::UI::RectTransform> _rTrans;
    Platform::Handle<Platform::UI::CanvasGroup> _canvasGroup;
    Platform::Tweening::TweenerPtr<Platform::Vector2> _tweener;
    bool _show = false;
};

}  // namespace Brisko::UI
