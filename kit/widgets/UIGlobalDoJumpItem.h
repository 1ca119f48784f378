#pragma once
// The pooled flying icon of a reward flight: it pops in at a screen point, then jumps in an arc
// to the HUD element that stands for the item's type, which punches when it lands. The icon
// goes back to its pool when it deactivates at the end.
#include <functional>
#include <string>
#include <vector>

#include "kit/effects/RectTransformDoJump.h"
#include "kit/widgets/ItemInfo.h"
#include "kit/widgets/UIGlobalDoJumpTarget.h"
#include "kit/widgets/UIItem.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::UI {

struct JumRegister {
    std::string Name;
    Platform::Handle<UIGlobalDoJumpTarget> Target;
    void VisitFields(Platform::FieldVisitor& v);
};

class UIGlobalDoJumpItem : public Platform::MonoBehaviour {
public:
    // Item type to the name of the HUD target that receives it.
    using GetTarget = std::function<std::string(const std::string& itemType)>;

    static void Register(GetTarget func) { _getTargetFunc = std::move(func); }
    static void ResetForTests() { _getTargetFunc = {}; }

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    Platform::Async::Task<void> PlayAsync(ItemInfo info, Platform::Vector2 screenPoint,
                                          std::function<void()> onDone);
    Platform::Async::Task<void> PlayAsync(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                          Platform::Vector2 to);
    // The routine forms wait in scaled game time and take no callback.
    Platform::Async::Routine Play(ItemInfo info, Platform::Vector2 screenPoint);
    Platform::Async::Routine Play(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                  Platform::Vector2 to);

    UIGlobalDoJumpTarget* GetTargetByName(const std::string& name) const;

    void SetParts(Utils::RectTransformDoJump* jump, UIItem* item) {
        _jumpComp = jump;
        _uiItem = item;
    }
    void AddRegister(std::string name, UIGlobalDoJumpTarget* target) {
        _lstRegisters.push_back({std::move(name), target});
    }

    float _scaleTime = 1;
    float _jumpTime = 1;
    int _jumpPower = 3;
    Platform::Tweening::Ease _jumpEase = Platform::Tweening::Ease::InOutBack;

private:
    Platform::Async::Task<void> FlyItem(ItemInfo info, Platform::Vector2 screenPoint,
                                        std::function<void()> onDone, bool scaledWait);
    Platform::Async::Task<void> FlySprite(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                          Platform::Vector2 to, bool scaledWait);
    void PopIn(Platform::Vector3 worldPoint);
    void StartFlightTweens();
    void Finish();

    static inline GetTarget _getTargetFunc;
    Platform::Handle<Utils::RectTransformDoJump> _jumpComp;
    Platform::Handle<UIItem> _uiItem;
    std::vector<JumRegister> _lstRegisters;
    Platform::Tweening::TweenerPtr<Platform::Vector3> _scaleTween;
    Platform::Tweening::TweenerPtr<float> _fadeTween;
    // Each flight's number: a flight that finds a newer one on its icon (the pool handed the
    // icon out again) stops without touching it.
    int _flight = 0;
};

}  // namespace Brisko::UI
