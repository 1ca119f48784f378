#include "kit/ui/UIAction.h"

#include "kit/audio/AudioManager.h"

namespace Dask::UI {

void UIAction::Invoke(Platform::GameObject* source, bool invokeEvent, bool invokeAction, bool playSound) {
    if (playSound) PlaySound();
    if (invokeEvent) InvokeBoundEvent();
    if (invokeAction) InvokeAction(source);
}

void UIAction::PlaySound() const {
    if (AudioName.empty() || !Game::Audio::AudioManager::IsInstanceValid()) return;
    Game::Audio::AudioManager::Instance()->PlaySFX(AudioName);
}

void UIAction::InvokeBoundEvent() {
    // A copy: a listener may add or remove listeners while the list is called.
    const auto listeners = Event;
    for (const auto& l : listeners)
        if (l) l();
}

void UIAction::InvokeAction(Platform::GameObject* source) {
    if (Action) Action(source);
}

}  // namespace Dask::UI
