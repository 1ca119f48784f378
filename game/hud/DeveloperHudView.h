#pragma once
// The developer panel: two sliders for the current world's progress and level, the cheat buttons
// and a typed-command field. Only developer builds contain it.
#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/core/ui/BaseHud.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Game::UI {

class DeveloperHudView : public Game::UI::Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void SetProgressSliderLimits(int min, int max);
    void SetLvlSliderLimits(int min, int max);
    void LoadProgress(int value);
    void LoadLvl(int value);
    // Bound to the release of either slider: only a release saves what the sliders show.
    void OnPointerUp();
    // Bound to the command field's submit; the mediator runs the text.
    void OnExecuteCheatCode();

    int Progress = 0;
    int Lvl = 0;
    Platform::UI::UIEvent<> SAVE;
    Platform::UI::UIEvent<const std::string&> EXECUTE_CHEAT_CODE;

    Platform::Handle<Platform::UI::Button> CloseButton, AddCashButton, CheatQuestButton, LoadGameplayButton,
        ResetButton, ClearSyncDataButton;
    Platform::Handle<Platform::UI::Text> ProgressText, ProgressMinText, ProgressMaxText;
    Platform::Handle<Platform::UI::Slider> ProgressSlider;
    Platform::Handle<Platform::UI::Text> LvlText, LvlMinText, LvlMaxText;
    Platform::Handle<Platform::UI::Slider> LvlSlider;
    Platform::Handle<Platform::UI::InputField> CheatCodeField;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnProgressChanged(float value);
    void OnLvlChanged(float value);
    void OnSubmit(const std::string& text);
};

}  // namespace Game::UI
#endif
