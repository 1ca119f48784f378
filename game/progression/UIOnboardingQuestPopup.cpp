/*
 * Runs a goal card as a chain of coroutines. Setup resets the card and starts SetupAsync, which
 * waits for free play, animates the count and passes a finished goal to ClaimAinmAsync; progress
 * events join at that same point. ClaimStep then pays, plays the animations and leaves FinishClaim
 * to ask the controller for the next goal. _generation ties waiting steps to the Setup they began
 * under, and _claiming with the record's claimed flag stops queued steps from paying twice. Bind
 * should come before Setup, since the icon, description and level token come from the controller.
 */
#include "game/progression/UIOnboardingQuestPopup.h"

#include <algorithm>
#include <random>
#include <string>

#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameViewManager.h"
#include "game/hud/UIViewName.h"
#include "game/level/characters/CameraController.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIOnboardingQuestPopup);

namespace {

std::string CountText(int progress, int requirement) {
    return std::to_string(progress) + "/" + std::to_string(requirement);
}

// The same width of random digits, for the count's short scramble.
std::string Scrambled(const std::string& text, std::minstd_rand& random) {
    // Only digits are replaced, so the slash and the length stay: "3/10" may become "7/42". The
    // label keeps its character count while it scrambles.
    std::string out = text;
    for (char& c : out)
        if (c >= '0' && c <= '9') c = static_cast<char>('0' + random() % 10);
    return out;
}

}  // namespace

void UIOnboardingQuestPopup::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_questImage", _questImage)
        .Field("_txtProgress", _txtProgress)
        .Field("_txtDescription", _txtDescription)
        .Field("_progressSlider", _progressSlider)
        .Field("_bgClaimed", _bgClaimed)
        .Field("_body", _body)
        .Field("_canvasGroup", _canvasGroup)
        .Field("_cameraController", _cameraController)
        .Field("_fromRectTransform", _fromRectTransform)
        .Field("_coinRectTransform", _coinRectTransform)
        .Field("_gemRectTransform", _gemRectTransform)
        .Field("_cloverRectTransform", _cloverRectTransform);
}

void UIOnboardingQuestPopup::Awake() {
    if (auto* button = gameObject()->GetComponent<Platform::UI::Button>()) {
        // The listener holds a handle and not a raw pointer, so a click that arrives after the
        // card is gone does nothing.
        Platform::Handle<UIOnboardingQuestPopup> self(this);
        button->onClick.AddListener([self] {
            if (auto* card = self.Get()) card->OnQuestClick();
        });
    }
}

void UIOnboardingQuestPopup::OnDestroy() {
    // The subscription carries a raw pointer to this card, so it has to be removed before the card
    // goes away.
    if (auto* controller = _controller.Get())
        controller->OnProgressChanged() -= {this, &UIOnboardingQuestPopup::OnProgressChanged};
    if (_languageListener) Platform::Localization::RemoveLanguageChangedListener(_languageListener);
    _languageListener = 0;
    if (auto* body = _body.Get()) Platform::Tweening::DOKill(body->transform());
}

void UIOnboardingQuestPopup::Bind(OnboardingQuestController* controller) {
    // Binding the same controller again returns here; a second subscription would handle each
    // progress event twice.
    if (_controller.Get() == controller) return;
    if (auto* old = _controller.Get())
        old->OnProgressChanged() -= {this, &UIOnboardingQuestPopup::OnProgressChanged};
    _controller = Platform::Handle<OnboardingQuestController>(controller);
    if (controller) controller->OnProgressChanged() += {this, &UIOnboardingQuestPopup::OnProgressChanged};
    // Zero means no listener is registered. The listener is added once and kept when the card is
    // bound to another controller.
    if (!_languageListener) {
        Platform::Handle<UIOnboardingQuestPopup> self(this);
        _languageListener = Platform::Localization::AddLanguageChangedListener([self] {
            if (auto* card = self.Get()) card->OnLanguageChanged();
        });
    }
    // A camera that is already assigned wins; the tutorial's camera is only a fallback.
    if (!_cameraController.Get() && Game::UI::TutorialCtl::IsInstanceValid())
        SetCameraController(Game::UI::TutorialCtl::Instance()->CameraController());
}

void UIOnboardingQuestPopup::SetCameraController(Game::Level::CameraController* camera) {
    _cameraController = Platform::Handle<Game::Level::CameraController>(camera);
}

Platform::Async::CancellationToken UIOnboardingQuestPopup::LevelToken() const {
    auto* controller = _controller.Get();
    // Without a controller there is no level to follow, so the caller's current token is used
    // instead.
    return controller ? controller->LevelToken() : Platform::Async::CancellationToken::Current();
}

bool UIOnboardingQuestPopup::IsShown() const {
    return gameObject()->activeSelf();
}

void UIOnboardingQuestPopup::OnLanguageChanged() {
    // A hidden card is skipped, because Setup fetches the description afresh when it next shows a
    // goal.
    if (!_record || !IsShown()) return;
    if (auto* text = _txtDescription.Get(); text && _controller.Get())
        text->SetText(_controller.Get()->GetQuestDescription());
}

void UIOnboardingQuestPopup::Setup(Data* entry) {
    // Raised before the null check, so that hiding the card also outdates the waits of the goal it
    // showed.
    ++_generation;
    _claiming = false;
    _record = entry;
    if (!entry) {
        gameObject()->SetActive(false);
        return;
    }
    // The claimed look belongs to the goal before.
    for (auto& bg : _bgClaimed)
        if (auto* go = bg.Get()) go->SetActive(false);
    ZoomInAnim();
    // The card starts from zero, for example "0/10" with an empty slider, and ShowProgress later
    // moves it to the real count.
    if (auto* text = _txtProgress.Get()) text->SetText(CountText(0, entry->QuestRecord.Requirement));
    if (auto* slider = _progressSlider.Get()) slider->SetValue(0.0f);
    if (auto* controller = _controller.Get()) {
        if (auto* image = _questImage.Get()) image->SetSprite(controller->GetQuestSprite());
        if (auto* text = _txtDescription.Get()) text->SetText(controller->GetQuestDescription());
    }
    Platform::Async::CancellationToken::Use use(LevelToken());
    Platform::Async::Forget(SetupAsync(_generation));
}

bool UIOnboardingQuestPopup::InFreePlay() const {
    const bool gamePlay = Game::UI::UIGameViewManager::IsInstanceValid() &&
                          Game::UI::UIGameViewManager::Instance()->GetCurrentView() ==
                              Game::UI::ToString(Game::UI::UIViewName::GamePlay);
    // Without a view manager this is false, so the coroutines that wait on it keep waiting.
    return gamePlay;
}

bool UIOnboardingQuestPopup::CameraOnPlayer() const {
    // A level without a camera has nothing that could pan away.
    auto* camera = _cameraController.Get();
    return !camera || camera->IsTargetingPlayer();
}

Platform::Async::Task<void> UIOnboardingQuestPopup::SetupAsync(int generation) {
    const auto token = LevelToken();
    while (Game::UI::SplashScreenHudView::IsSplashScreenOn()) co_await Platform::Async::NextFrame(token);
    while (!InFreePlay() ||
           (Dask::UI::UIManager::IsInstanceValid() && Dask::UI::UIManager::Instance()->HasVisiblePopup()))
        co_await Platform::Async::NextFrame(token);
    // Together with the next delay, the count starts to move 1.4 seconds after free play is
    // reached.
    co_await Platform::Async::Delay(1000, token);
    co_await Platform::Async::Delay(400, token);
    // The waits above can outlast this goal. Both checks are needed: a newer Setup changes the
    // generation, and the record is read next.
    if (generation != _generation || !_record) co_return;
    ShowProgress(true);
    co_await Platform::Async::Delay(400, token);
    // A progress event may have started the claim during this last delay; _claiming then leaves
    // the goal to that step.
    if (generation != _generation || !_record || _claiming) co_return;
    if (_record->QuestProgress != _record->QuestRecord.Requirement) co_return;
    if (_record->IsClaimed) {
        // Claimed before a restart, the chain not yet moved on: move on without paying again.
        if (auto* controller = _controller.Get()) controller->SetNextQuest();
    } else {
        co_await ClaimAinmAsync();
    }
}

void UIOnboardingQuestPopup::ShowProgress(bool animate) {
    if (!_record) return;
    const int progress = _record->QuestProgress;
    const int requirement = _record->QuestRecord.Requirement;
    const std::string end = CountText(progress, requirement);
    if (auto* text = _txtProgress.Get()) {
        if (animate) {
            // A short scramble of digits that lands on the count.
            Platform::Handle<Platform::UI::Text> label(text);
            // The seed comes from the counts, so 3 of 10 gives 403 and the same counts scramble
            // the same way each time. The generator and step are shared pointers because the
            // tween's callbacks run after this method has returned.
            auto random =
                std::make_shared<std::minstd_rand>(static_cast<unsigned>(progress * 131 + requirement));
            auto step = std::make_shared<float>(0.0f);
            auto tween = Platform::Tweening::TweenManager::Instance().To<float>(
                [step] { return *step; },
                [label, end, random, step](float t) {
                    *step = t;
                    if (auto* l = label.Get()) l->SetText(t >= 1.0f ? end : Scrambled(end, *random));
                },
                1.0f, 0.2f);
            // Writes the exact count once more on completion, so the label does not depend on the
            // last tween step reaching 1.
            tween->OnComplete([label, end] {
                if (auto* l = label.Get()) l->SetText(end);
            });
        } else {
            text->SetText(end);
        }
    }
    // A requirement of zero would divide by zero, so the slider is then left where it is.
    if (auto* slider = _progressSlider.Get(); slider && requirement > 0)
        slider->DOValue(static_cast<float>(progress) / static_cast<float>(requirement));
}

void UIOnboardingQuestPopup::OnProgressChanged(OnboardingQuestController*, Data* entry) {
    // Goals are matched by id and not by pointer, because the event may carry another object for
    // the same goal; the card then takes that object as its record.
    if (!entry || !_record || entry->QuestRecord.QuestId != _record->QuestRecord.QuestId) return;
    _record = entry;
    if (auto* text = _txtProgress.Get())
        text->SetText(CountText(entry->QuestProgress, entry->QuestRecord.Requirement));
    if (auto* slider = _progressSlider.Get(); slider && entry->QuestRecord.Requirement > 0)
        slider->DOValue(static_cast<float>(entry->QuestProgress) /
                        static_cast<float>(entry->QuestRecord.Requirement));
    Platform::Async::CancellationToken::Use use(LevelToken());
    // This runs on every progress event, finished or not; ClaimStep is where an unfinished goal is
    // turned away.
    Platform::Async::Forget(ClaimAinmAsync());
}

Platform::Async::Task<void> UIOnboardingQuestPopup::ClaimAinmAsync() {
    const auto token = LevelToken();
    // The generation is noted before the wait, so a goal set up while the camera is still away
    // ends this attempt.
    const int generation = _generation;
    while (!CameraOnPlayer() || !InFreePlay()) co_await Platform::Async::NextFrame(token);
    if (generation != _generation) co_return;
    // The claim step runs on its own; this task does not wait for it.
    Platform::Async::CancellationToken::Use use(token);
    Platform::Async::Forget(ClaimStep(generation));
}

Platform::Async::Task<void> UIOnboardingQuestPopup::ClaimStep(int generation) {
    const auto token = LevelToken();
    co_await Platform::Async::Delay(300, token);
    auto* controller = _controller.Get();
    // Several steps may be queued: only the first finds the goal open.
    if (generation != _generation || !controller || !_record || _claiming || _record->IsClaimed ||
        !_record->IsClaimable())
        co_return;
    // There is no wait between the check above and this line, so another queued step that resumes
    // later finds the flag set and stops.
    _claiming = true;
    Dask::UI::UIInputBlockingPanel::Show(false);
    controller->QuestClaim(_record);
    // This reference is used only before the next wait. The reward is copied into item, which
    // stays valid even if _record changes later.
    const auto& record = _record->QuestRecord;
    Orl::OrlItem item;
    _targetRectTransform = {};
    // Just one reward kind is flown, in the order coin, gem, token: a goal with 50 coins and 5
    // gems flies the coins only. With none set, the target stays empty and the item's count
    // decides below.
    if (record.Coin > 0) {
        item = Orl::OrlItem(Orl::OrlItemType::Cash, record.Coin);
        _targetRectTransform = _coinRectTransform;
    } else if (record.Gem > 0) {
        item = Orl::OrlItem(Orl::OrlItemType::Gem, record.Gem);
        _targetRectTransform = _gemRectTransform;
    } else if (record.Token > 0) {
        item = Orl::OrlItem(Orl::OrlItemType::Clover, record.Token);
        _targetRectTransform = _cloverRectTransform;
    }
    Platform::Handle<UIOnboardingQuestPopup> self(this);
    // The card zooms out from the claimed animation's callback, about 0.6 seconds in, while this
    // coroutine goes on with its own delay.
    EnableClaimedAnim([self] {
        if (auto* card = self.Get()) card->ZoomOutAnim();
    });
    co_await Platform::Async::Delay(500, token);
    if (generation != _generation) co_return;
    auto finish = [self, generation] {
        if (auto* card = self.Get()) card->FinishClaim(generation);
    };
    if (item.Count > 0 && Game::UI::UIDoJumpManager::IsInstanceValid()) {
        Game::UI::PathSetting path;
        path.Info = item;
        path.From = _fromRectTransform;
        path.To = _targetRectTransform;
        // Caps the flying icons at ten: a reward of 50 shows 10, a reward of 3 shows 3. The amount
        // itself stays in path.Info.
        path.Count = std::min(item.Count, 10);
        Game::UI::UIDoJumpManager::Instance()->Play(path, finish);
    } else {
        // Nothing to fly: end once the card has zoomed away, as a flight would.
        co_await Platform::Async::Delay(500, token);
        // Both delays add up to 1 second, past the 0.9 that the punch, pause and zoom-out take
        // together.
        finish();
    }
}

void UIOnboardingQuestPopup::FinishClaim(int generation) {
    // The camera flags and the input panel are shared beyond this card, so they are released
    // before the checks; returning earlier would leave the player blocked.
    Game::Level::CameraController::pausePan = false;
    Game::Level::CameraController::pauseZoom = false;
    Dask::UI::UIInputBlockingPanel::Hide();
    if (generation != _generation || LevelToken().IsCancellationRequested()) return;
    _claiming = false;
    // _claiming is cleared before the controller moves on, so the next goal does not start with
    // the old claim's flag.
    if (auto* controller = _controller.Get()) controller->SetNextQuest();
}

void UIOnboardingQuestPopup::EnableClaimedAnim(std::function<void()> onFinished) {
    for (auto& bg : _bgClaimed) {
        auto* go = bg.Get();
        if (!go) continue;
        go->SetActive(true);
        auto sequence = Platform::Tweening::TweenManager::Instance().CreateSequence();
        sequence->Append(Platform::Tweening::DOPunchScale(go->transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1));
        sequence->AppendInterval(0.1f);
        // The callback is queued once per live background, 0.5 plus 0.1 seconds after the start,
        // so onFinished must tolerate being called more than once.
        sequence->AppendCallback([onFinished] {
            if (onFinished) onFinished();
        });
    }
}

void UIOnboardingQuestPopup::ZoomInAnim() {
    gameObject()->SetActive(true);
    if (auto* body = _body.Get()) {
        // Stops a zoom-out that may still be running on the body, which would otherwise pull the
        // scale back towards zero.
        Platform::Tweening::DOKill(body->transform());
        Platform::Tweening::DOScale(body->transform(), 1.0f, 0.4f);
    }
    if (auto* group = _canvasGroup.Get()) Platform::Tweening::DOFade(group, 1.0f, 0.4f);
}

void UIOnboardingQuestPopup::ZoomOutAnim() {
    if (auto* body = _body.Get()) Platform::Tweening::DOScale(body->transform(), 0.0f, 0.3f);
    if (auto* group = _canvasGroup.Get()) Platform::Tweening::DOFade(group, 0.0f, 0.3f);
    Platform::Async::CancellationToken::Use use(LevelToken());
    // The current generation is passed along, so a Setup during the fade keeps the object active.
    Platform::Async::Forget(HideAfterZoomOut(_generation));
}

Platform::Async::Task<void> UIOnboardingQuestPopup::HideAfterZoomOut(int generation) {
    // Matches the 0.3 seconds of both zoom-out tweens; a shorter wait would cut them off.
    co_await Platform::Async::WaitForSecondsRealtime(0.3f);
    // A goal set up meanwhile keeps the card.
    if (generation == _generation) gameObject()->SetActive(false);
}

void UIOnboardingQuestPopup::OnQuestClick() {
    auto* controller = _controller.Get();
    auto* camera = _cameraController.Get();
    if (!controller || !camera) return;
    // Targets are handed to the camera in list order; an empty list leaves it alone.
    for (auto* target : controller->GetPanTargetTransform()) camera->SetTarget(target, 0, false);
}

}  // namespace Game::Progression
