/*
 * Books progress grants in the world's model, raises the level and times the level-up popup. A
 * grant arrives as ADD_GAME_PROGRESS, is booked by AddProgress at once and only then shown as
 * flying icons, so the saved figures do not wait for the animation. CheckIfReachNewLvl compares
 * the new total with the current level's budget and, on a rise, arms a wait that OnTick counts
 * down. Injection must come before Initialize, which uses the game manager and the timer
 * unchecked.
 */
#include "game/level/places/modules/UISpritesModule.h"

#include "game/core/level/ProgressActionTypeName.h"
#include "game/hud/GameView.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/progression/PrestigeManager.h"
#include "game/ui/UILevelUpPopup.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/RunSummary.h"
#include "platform/render/Camera.h"

namespace Game::Level {

UISpritesModule::~UISpritesModule() {
    Dispose();
}

// What is fetched with Get is required; what comes from TryGet may be null and is checked before
// each use.
void UISpritesModule::InjectFields(Injection::Context& context) {
    _gameManager = &context.Get<GameManager>();
    _levelView = context.TryGet<LevelView>();
    _timer = &context.Get<Game::Core::Timer>();
    _gameView = context.TryGet<Game::UI::GameView>();
    _config = context.TryGet<Game::Config::GameConfig>();
    if (Game::UI::UIGameViewManager::IsInstanceValid())
        _uiGameView = Platform::Handle<Game::UI::UIGameView>(
            Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay"));
}

Game::UI::UIGameView* UISpritesModule::GameScreen() const {
    return _uiGameView.Get();
}

// The view's own camera wins and the game view's is the fallback; the result can be null, which
// callers check.
CameraController* UISpritesModule::Camera() const {
    if (_view && _view->Camera()) return _view->Camera();
    return _gameView ? _gameView->CameraController() : nullptr;
}

void UISpritesModule::Initialize() {
    // The map is complete by now (the place modules start first). The configured level count feeds
    // the prestige figures; one that differs from the levels the world has skews them.
    if (_levelView && _config) {
        const int world = _gameManager->Model->Hotel;
        // A count of zero or less is treated as not configured and raises no warning.
        const int configured = Game::Progression::PrestigeManager::LevelCount(*_config, world);
        if (configured > 0 && configured != _levelView->MaxLevels())
            Game::Log::Warning("[UISpritesModule] World " + std::to_string(world) + " is configured with " +
                               std::to_string(configured) + " levels but has " +
                               std::to_string(_levelView->MaxLevels()));
    }
    _gameManager->ADD_GAME_PROGRESS() += {this, &UISpritesModule::AddGameProgress};
    _timer->TICK() += {this, &UISpritesModule::OnTick};
    PublishSummary();
}

void UISpritesModule::Dispose() {
    // The destructor calls Dispose too, so the flag turns a second call into a no-op. The null
    // checks below cover a module disposed before its fields were injected.
    if (_disposed) return;
    _disposed = true;
    if (_gameManager) _gameManager->ADD_GAME_PROGRESS() -= {this, &UISpritesModule::AddGameProgress};
    if (_view) _view->ON_ALL_FINISHED() -= {this, &UISpritesModule::OnAllFinished};
    if (_timer) _timer->TICK() -= {this, &UISpritesModule::OnTick};
}

void UISpritesModule::AddGameProgress(Platform::Vector3 position, int delta, ProgressActionType type,
                                      std::string entity) {
    if (delta <= 0) return;
    AddProgress(delta, type, entity);
    // The camera gives the stick back once it is on the player again.
    if (auto* stick = _gameView ? _gameView->Joystick() : nullptr) stick->SetEnabled(false);
    if (_view) {
        // Removing before adding keeps a single subscription when a grant arrives while an earlier
        // flight is still under way.
        _view->ON_ALL_FINISHED() -= {this, &UISpritesModule::OnAllFinished};
        _view->ON_ALL_FINISHED() += {this, &UISpritesModule::OnAllFinished};
        auto* camera = Camera();
        auto* lens = camera ? camera->GetComponent<Platform::Camera>() : nullptr;
        if (!lens) lens = Platform::Camera::main();
        // With no camera to be found the icons start from the zero point of the screen.
        _view->FlyProgress(delta, lens ? lens->WorldToScreenPoint(position) : Platform::Vector3{});
    }
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_reward");
}

void UISpritesModule::AddProgress(int amount, ProgressActionType type, const std::string& entity) {
    auto& model = *_gameManager->Model;
    const int saved = model.LoadProgress();
    // No saved progress yet means this is the world's first grant, which is logged as level 1.
    if (saved <= 0) Brisko::Analytics::AnalyticsManager::LogOnLevelIncrease(1);
    const int progress = Game::Domain::GameModel::SaturatingAdd(saved, amount);
    // Stored before the event fires, so a listener that reads the model finds the new total.
    model.SaveProgress(progress);
    _gameManager->FireProgressChanged(progress);
    Brisko::Analytics::AnalyticsManager::LogProgressReached(progress, ProgressActionTypeName(type), entity);
    // The game screen opens the buttons that wait for progress (skill tree, daily quests).
    if (auto* screen = GameScreen()) {
        screen->UnlockSkillTreeAndGuide(progress);
        screen->CheckUnlockDailyQuest(progress);
    }
    // Comes before model.Save, so a level gained here goes out with the same save as the progress.
    CheckIfReachNewLvl(progress);
    model.Save();
    model.SetChanged();
    // Both worlds' prestige levels are reported on every grant, whichever world is being played.
    if (const auto* prestige = Game::Progression::PrestigeManager::Instance()) {
        Game::Web3::SEIWalletManager::Report(Orl::Config::QuestProp::FullyUpgradeWorld_1,
                                             prestige->GetPrestigeLevel(1));
        Game::Web3::SEIWalletManager::Report(Orl::Config::QuestProp::FullyUpgradeWorld_2,
                                             prestige->GetPrestigeLevel(2));
    }
    PublishSummary();
}

// Meeting the budget exactly is enough: if level 3 has a budget of 50, progress 49 stays at level
// 3 and 50 moves on to 4. Any surplus is compared with the next level's budget only when the next
// grant comes.
void UISpritesModule::CheckIfReachNewLvl(int progress) {
    if (!_levelView) return;
    auto& model = *_gameManager->Model;
    const int level = model.LoadLvl();
    if (progress < _levelView->MaxProgress(level)) return;
    const int next = level + 1;
    // The compass may open even at the top level, where the level itself stays.
    if (auto* screen = GameScreen()) screen->UnlockCompassAndGuide(next);
    // The level never passes the number of areas + 1; at most one level per grant.
    if (_levelView->MaxLevels() < next) return;
    // With MaxLevels at 5, level 4 still becomes 5 here, while level 5 has already returned above.
    model.SaveLvl(next);
    _gameManager->FireLevelChanged(model.LoadLvl());
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_level_up");
    Brisko::Analytics::AnalyticsManager::LogOnLevelIncrease(next);
    Game::Log::Info("[UISpritesModule] World " + std::to_string(model.Hotel) + " reached level " +
                    std::to_string(next));
    WaitShowLevelUpPopup(next);
}

// A second level-up before the popup opens replaces the first: only the newer level is shown, and
// the wait starts over.
void UISpritesModule::WaitShowLevelUpPopup(int level) {
    _pendingPopupLevel = level;
    _popupWait = 1.0f;
    _waitingForCamera = true;
}

void UISpritesModule::OnAllFinished(int) {
    if (_view) _view->ON_ALL_FINISHED() -= {this, &UISpritesModule::OnAllFinished};
}

void UISpritesModule::OnTick() {
    if (_pendingPopupLevel <= 0) return;
    // The popup waits while the camera shows the places the new level opened.
    if (_waitingForCamera) {
        // Without a camera there is nothing to wait for. Once the flag is cleared, a later camera
        // move no longer holds up the countdown.
        if (auto* camera = Camera(); camera && !camera->IsTargetingPlayer()) return;
        _waitingForCamera = false;
    }
    _popupWait -= static_cast<float>(_timer->DeltaTime());
    if (_popupWait > 0) return;
    Game::Log::Info("[UISpritesModule] LevelUp popup for level " + std::to_string(_pendingPopupLevel));
    auto param = std::make_shared<Game::UI::UILevelUpPopup::Param>();
    param->level = _pendingPopupLevel;
    // Cleared before the popup opens, so later ticks return early and the popup is requested once.
    _pendingPopupLevel = 0;
    Dask::UI::UIManager::ShowPopup("LevelUp", param);
}

void UISpritesModule::PublishSummary() const {
    auto& model = *_gameManager->Model;
    Platform::RunSummary::Set("level", std::to_string(model.LoadLvl()));
    Platform::RunSummary::Set("progress", std::to_string(model.LoadProgress()));
}

}  // namespace Game::Level
