#pragma once
// The in-level resource HUD: the top bar's cash, gems, clover, level and progress, counted to the
// model's values whenever the model changes. The level's bar draws into the main game screen's
// labels; a popup's copy of the bar (no game screen set) draws into labels of its own.
#include <memory>

#include "game/core/ui/IHud.h"
#include "kit/core/Observable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Domain {
class GameModel;
}

namespace Game::UI {

class UIGameView;
class TextLabel;

class GamePlayHudView : public Platform::MonoBehaviour, public Game::UI::Hud::IHud, public ::Core::IObserver {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void SetIsActive(bool active) override { gameObject()->SetActive(active); }
    Platform::GameObject* HudObject() const override { return gameObject(); }
    void OnDestroy() override;

    // Stops observing the old model, observes this one and refreshes at once.
    void SetModel(Game::Domain::GameModel* model);
    Game::Domain::GameModel* Model() const { return _model; }
    void OnObjectChanged(::Core::IObservable* observable) override;
    void OnModelChanged();
    void ShowDeveloperButton(bool shown);
    UIGameView* GameScreen() const { return _uiGameView.Get(); }
    // The two buttons sit in the main game screen's template; these are the view's references to them.
    Platform::GameObject* DeveloperButton() const;
    Platform::GameObject* HotelsButton() const;

    int MaxProgress = 0;
    int MaxLevels = 1;

private:
    Platform::Handle<UIGameView> _uiGameView;
    // A popup's own copy of the bar.
    Platform::Handle<Platform::UI::Text> _cashText, _gemText, _cloverText, _levelText, _progressText;
    Platform::Handle<Platform::UI::Image> _coinIcon, _progressBar;
    Game::Domain::GameModel* _model = nullptr;
    std::shared_ptr<TextLabel> _cash, _gem, _clover, _progress;
    Platform::Tweening::TweenPtr _cashTween, _gemTween, _cloverTween, _progressTween;
};

}  // namespace Game::UI
