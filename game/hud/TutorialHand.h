#pragma once
// The pointing hand of the in-level guides: it taps at a point (the joystick off while it does)
// or slides between two points, given as screen points, UI rectangles or world objects. Guides of
// the main game screen queue on a stack and show one at a time while that screen is current.
#include <functional>
#include <stack>
#include <string>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

struct HandSetting {
    std::string name;
    Platform::Handle<Platform::UI::RectTransform> rTransTarget;
    Platform::Vector2 localScale{1, 1};
    float eulerAngleZ = 0;
    int delayMilisecond = 0;
    std::function<void()> callback;
};

class TutorialHand : public Dask::Utils::ManualSingletonMono<TutorialHand> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void LateUpdate() override;

    bool IsActive() const;
    Platform::Async::Task<void> ShowTouch(Platform::Vector2 screenPoint, float rotation, float scaleX,
                                          float scaleY, int delayMs);
    Platform::Async::Task<void> ShowTouch(Platform::UI::RectTransform* target, float scaleX, float scaleY,
                                          std::function<void()> callback, float rotation, int delayMs,
                                          std::string viewName);
    // Taps at a world object as the camera sees it, following it while the camera moves.
    Platform::Async::Task<void> ShowTouch(Platform::Transform* worldObject, Platform::Camera* worldCamera,
                                          float rotation, float scaleX, float scaleY, int delayMs);
    Platform::Async::Task<void> ShowMove(Platform::Vector2 from, Platform::Vector2 to, float rotation,
                                         float scaleX, float scaleY, int delayMs, float duration, int loops,
                                         Platform::Tweening::Ease ease);
    void PushToStack(Platform::UI::RectTransform* target, float scaleX, float scaleY,
                     std::function<void()> callback, float rotation, int delayMs, std::string viewName);
    Platform::Async::Task<void> ShowFirstInLine();
    void Hide();
    void Remove();
    void OnClickCompleteHandTut();

    // Where the hand points, in screen pixels (valid while it shows).
    Platform::Vector2 ScreenPoint() const { return _screenPoint; }
    std::size_t QueuedGuides() const { return _stack.size(); }

private:
    Platform::Async::Task<void> ShowTap(Platform::Vector2 screenPoint, float rotation, float scaleX,
                                        float scaleY, int delayMs, bool holdJoystick);
    Platform::UI::RectTransform* HandRect() const;
    void PlaceAt(Platform::Vector2 screenPoint);

    Platform::Handle<Platform::GameObject> _hand;
    Platform::Handle<Platform::GameObject> _mask;
    std::stack<HandSetting> _stack;
    Platform::Tweening::TweenPtr _moveTween;
    Platform::Handle<Platform::Transform> _worldTarget;
    Platform::Handle<Platform::Camera> _worldCamera;
    Platform::Vector2 _screenPoint{0, 0};
    int _generation = 0;
};

}  // namespace Game::UI
