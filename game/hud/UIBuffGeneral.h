#pragma once
// The buff panel: how many buffs run and the soonest-ending one's time, and a strip that slides open
// with one row per running buff and its own countdown.
#include <functional>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {
class GameManager;
}

namespace Game::UI {

class UIBuffGeneral : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // At every level start: closed strip, no rows, the player's timers subscribed.
    void Setup(Game::GameManager* gameManager);
    void Release();
    void CountDownBuffSpeed(int remainSeconds);
    void CountDownBuffCarry(int remainSeconds);
    void CountDownBuffSpeedStaff(int remainSeconds);
    void OnClickButton();
    void ForceClose();
    void OnDestroy() override { Release(); }

    // The game manager's buff queries; replaceable where no level runs.
    std::function<int()> CurrentBuffCount;
    std::function<int()> MinRemainingBuffTime;
    bool IsExpanding() const { return _isExpanding; }

private:
    void CountDown(Platform::GameObject* row, Platform::UI::Text* label, int remainSeconds);
    void SlideTo(float x, Platform::Tweening::Ease ease);

    Platform::Handle<Platform::UI::RectTransform> _buffsContainerRTrans;
    Platform::Handle<Platform::UI::Text> _txtMinCounter;
    Platform::Handle<Platform::UI::Text> _txtBuffCount;
    Platform::Handle<Platform::GameObject> _buffSpeedGO;
    Platform::Handle<Platform::GameObject> _buffCarryGO;
    Platform::Handle<Platform::GameObject> _buffSpeedStaffGO;
    Platform::Handle<Platform::UI::Text> _txtBuffSpeedCounter;
    Platform::Handle<Platform::UI::Text> _txtBuffCarryCounter;
    Platform::Handle<Platform::UI::Text> _txtBuffSpeedStaffCounter;
    float _moveDur = 0.3f;
    bool _isExpanding = false;
    Platform::Tweening::TweenPtr _slide;
    Game::GameManager* _gameManager = nullptr;
};

}  // namespace Game::UI
