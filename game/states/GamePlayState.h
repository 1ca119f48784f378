#pragma once
// Third state: builds the level (registry, player, the twelve level modules, HUD) and starts every
// meta feature; its Dispose takes the level down again.
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/GameView.h"
#include "game/hud/PlayerGuideArrowManager.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/states/GameState.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/timer/Timer.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"

namespace Game::States {

class GamePlayState : public GameState {
public:
    explicit GamePlayState(int moorvale);
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;

    // Readable from anywhere while a level is played. They are weak: each reads as empty once its
    // object is gone (the registry with its state, the views with their scene), so nothing that
    // outlives the level can reach freed memory through them. The HUD manager outlives levels and
    // is cleared when the state is disposed.
    static inline std::weak_ptr<GameManager> gameManager;
    static inline Game::Managers::HudManager* hudManager = nullptr;
    static inline Platform::Handle<Game::Level::LevelView> levelView;
    static inline Platform::Handle<Game::Level::MoorvalePlacesManager> moorvalePlacesManager;
    static inline int moorvaleNum = 0;

    Game::UI::PlayerGuideArrowManager* arrowManager = nullptr;

    // Makes M around holder's view V, appends it, injects it and initialises it.
    template <class M, class V, class Holder>
    M& AddModule(Holder* holder) {
        V* view = holder ? holder->template GetComponentInChildren<V>(true) : nullptr;
        return Game::Level::AddModule<M, V>(_levelModules, *_injector, view);
    }
    const std::vector<std::unique_ptr<Game::Level::Module<>>>& LevelModules() const { return _levelModules; }
    Game::Level::PlayerController* Player() const { return _playerController.get(); }
    int SfxMeowCountInterval() const { return _sfxMeowCountInterval; }

    // The break-time interstitial interval for a world's progress (remote values with fallbacks).
    static int GetTimeShowInterAds(int progress);

private:
    void InitLevelModules();
    void ShowPopupOffer();
    void ProgressChangeShowPopupOffer(int progress);
    void ShowInterstitial();
    void AmbientSoundCountdown();
    Platform::Async::Task<void> ShowBannerAds();
    void ShowBanner(int progress);
    void ShowBannerNow();
    void PublishRunSummary();

    Injection::Injector* _injector = nullptr;
    Injection::Context* _context = nullptr;
    Game::UI::GameView* _gameView = nullptr;
    Game::Managers::HudManager* _hudManager = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Level::LevelView* _levelView = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::Level::MoorvalePlacesManager* _moorvalePlacesManager = nullptr;

    std::shared_ptr<GameManager> _gameManager;
    Platform::Handle<Game::Level::PlayerView> _playerView;
    std::unique_ptr<Game::Level::PlayerController> _playerController;
    std::unique_ptr<Game::UI::PlayerGuideArrowManager> _arrowManager;
    std::vector<std::unique_ptr<Game::Level::Module<>>> _levelModules;
    Game::UI::UIGameView* _uiGameView = nullptr;
    int _sfxMeowCountInterval = 0;
    Platform::Async::CancellationScope _scope;

    INJECT_FIELDS(_injector, _context, _gameView, _hudManager, _config, _levelView, _timer,
                  _moorvalePlacesManager)
};

}  // namespace Game::States
