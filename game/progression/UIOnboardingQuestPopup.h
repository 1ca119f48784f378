#pragma once
// The onboarding card on the game screen: the current goal's icon, text and progress. It is where a
// goal is claimed: once the goal is complete and the player is back in free play it claims it, plays
// the claimed look, flies the reward to its counter and sets up the next goal. A tap pans the camera
// to the goal's target.
//
// Its waits run on the level's cancellation (the controller's), so nothing of the card's sequence
// runs on after its level unloaded; a new set-up supersedes what an older one still had pending.
#include <vector>

#include "game/progression/OnboardingQuestController.h"
#include "kit/ui/UISliderImage.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Level {
class CameraController;
}

namespace Game::Progression {

class UIOnboardingQuestPopup : public Platform::MonoBehaviour {
public:
    using Data = Orl::Config::OnboardingQuestData;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The controller whose goals this card shows: subscribes to its progress once.
    void Bind(OnboardingQuestController* controller);
    // Shows the goal and starts waiting for it; none hides the card.
    void Setup(Data* entry);
    void OnQuestClick();
    Platform::Async::Task<void> ClaimAinmAsync();
    void EnableClaimedAnim(std::function<void()> onFinished);
    void ZoomInAnim();
    void ZoomOutAnim();

    Data* Record() const { return _record; }
    bool IsShown() const;
    bool IsClaiming() const { return _claiming; }
    Platform::UI::Text* ProgressText() const { return _txtProgress.Get(); }
    Platform::UI::Text* DescriptionText() const { return _txtDescription.Get(); }
    Platform::UI::Image* QuestImage() const { return _questImage.Get(); }
    Platform::UI::RectTransform* TargetRectTransform() const { return _targetRectTransform.Get(); }
    void SetCameraController(Game::Level::CameraController* camera);

    Platform::Handle<Platform::UI::Image> _questImage;
    Platform::Handle<Platform::UI::Text> _txtProgress, _txtDescription;
    Platform::Handle<Dask::UI::UISliderImage> _progressSlider;
    std::vector<Platform::Handle<Platform::GameObject>> _bgClaimed;
    // The card's body, scaled and faded in and out.
    Platform::Handle<Platform::UI::RectTransform> _body;
    Platform::Handle<Platform::UI::CanvasGroup> _canvasGroup;
    Platform::Handle<Game::Level::CameraController> _cameraController;
    Platform::Handle<Platform::UI::RectTransform> _fromRectTransform, _coinRectTransform, _gemRectTransform,
        _cloverRectTransform;

private:
    Platform::Async::Task<void> SetupAsync(int generation);
    Platform::Async::Task<void> OnProgressAsync(Data* entry);
    Platform::Async::Task<void> ClaimStep(int generation);
    void FinishClaim(int generation);
    Platform::Async::Task<void> HideAfterZoomOut(int generation);
    void OnProgressChanged(OnboardingQuestController* sender, Data* entry);
    void ShowProgress(bool animate);
    void OnLanguageChanged();
    bool InFreePlay() const;
    bool CameraOnPlayer() const;
    Platform::Async::CancellationToken LevelToken() const;

    Data* _record = nullptr;
    Platform::Handle<Platform::UI::RectTransform> _targetRectTransform;
    Platform::Handle<OnboardingQuestController> _controller;
    // Each set-up raises it: the waits of an older one end when they see a newer one.
    int _generation = 0;
    // Between a claim and the next goal's set-up.
    bool _claiming = false;
    int _languageListener = 0;
};

}  // namespace Game::Progression
