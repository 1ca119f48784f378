#pragma once
// The live event's widget on the main game screen: shown exactly while an event runs, with the
// chemicals toward the next poison ("count/20" and a fill bar), the player's event rank, the time
// left, the event's item icons, a shop button shown next to a bug when the player has no poison,
// and icon flights for points, poison and chemicals won.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsController : public Platform::MonoBehaviour {
public:
    static constexpr int kPoisonGoal = 20;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // At every level start: the widget shows exactly while an event is available.
    void SetUp();
    void SetTxtProgressPoison(int count);
    void SetSlider(float next);
    void DoJumpCatchBug(int value);
    void DoJumpAddPoison(int value);
    void DoJumpAddChemical(int value, std::function<void()> callback);
    // DoJumpAddPoison after a pause in real (unscaled) seconds.
    void DoJumpAddPoisonLater(int value, float seconds);
    void OnClickOpenShopPoison();
    void CountDownTime(int64_t remainSeconds);
    // "hh:mm:ss" under a day, else the localised "scDateHourMinute" with days, hours, minutes.
    static std::string TimerText(int64_t remainSeconds);
    // A flight of count icons of an item type between two rectangles; done runs at its end (at
    // once when there is nothing to fly with).
    static void Fly(int type, int count, Platform::UI::RectTransform* from, Platform::UI::RectTransform* to,
                    std::function<void()> done);

    Platform::Handle<Platform::UI::RectTransform> _rectTransGameView;
    Platform::Handle<Platform::GameObject> _container;
    Platform::Handle<Platform::UI::Image> _slider;
    Platform::Handle<Platform::UI::Text> _txtRanking;
    Platform::Handle<Platform::UI::Text> _txtProgress;
    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::GameObject> _btnOpenShop;
    Platform::Handle<Platform::UI::RectTransform> _rectTransPoisonIcon;
    Platform::Handle<Platform::UI::RectTransform> _rectTransChemicalIcon;
    Platform::Handle<Platform::UI::RectTransform> _rectTransTopPoisonIcon;
    Platform::Handle<Platform::UI::RectTransform> _rectTransPopupButton;
    std::vector<Platform::Handle<Platform::UI::Image>> _lstImgLiveOpsItem1;
    std::vector<Platform::Handle<Platform::UI::Image>> _lstImgLiveOpsItem2;
    Platform::Handle<Platform::UI::Image> _imgIconOffer;
    bool _isInitLiveOpsAssets = false;

private:
    void OnNearBug(bool near);
    void OnBugCaptured(int value);
    void OnLeaderboardUpdated(int rank);
    void OnUpdateLiveOps(bool active);
    Platform::GameObject* Panel();

    bool _subscribed = false;
    Platform::Tweening::TweenPtr _fillTween;
};

}  // namespace Game::LiveOps
