#pragma once
// The small HUDs of the level's HUD layer: the level-up note, the not-enough-cash note, the
// settings HUD and the splash view. No code opens the first three; any caller may, through the
// HUD manager. The splash view's flag holds back the features that must not start under it.
#include <atomic>

#include "game/core/ui/BaseHud.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class LevelUpHudView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::Handle<Platform::UI::Button> CloseButton;
    Platform::Handle<Platform::UI::Text> LevelText, RewardText;

protected:
    void OnEnabled() override {}
    void OnDisabled() override {}
};

class NotEnoughCashHudView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::Handle<Platform::UI::Button> CloseButton, GetCashButton;
    Game::Core::Event<> CLICK_CLOSE() { return Game::Core::Event<>(_clickClose); }
    Game::Core::Event<> CLICK_ADD_CASH() { return Game::Core::Event<>(_clickAddCash); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnClose() { _clickClose.Invoke(); }
    void OnAddCash() { _clickAddCash.Invoke(); }
    Game::Core::OneListener<> _clickClose, _clickAddCash;
};

class SettingsHudView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::Handle<Platform::UI::Button> CloseButton;

protected:
    void OnEnabled() override {}
    void OnDisabled() override {}
};

class SplashScreenHudView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::Handle<Platform::UI::Image> Icon, FillBarImage;
    Platform::Handle<Platform::UI::Text> AppVersionText;
    Platform::Handle<Platform::GameObject> PreLoadCover;

    // True while the splash view is up (read by the offers, rate-us, the pass guide...).
    static bool IsSplashScreenOn() { return _isSplashScreenOn; }
    static void SetIsSplashScreenOn(bool on) { _isSplashScreenOn = on; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline bool _isSplashScreenOn = false;
};

}  // namespace Game::UI
