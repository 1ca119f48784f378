/*
 * Turns haptic pulses into SDL rumble, or into log lines when no device can vibrate.
 * SdlHapticsDevice picks one output in its constructor and keeps it for life, so a device plugged
 * in later is not noticed. Haptics holds the process-wide device behind Slot(), and Device() fills
 * an empty slot with a recording device.
 */
#include "platform/services/HapticsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/Log.h"

namespace Platform {

void RecordingHapticsDevice::Play(const HapticPulse& pulse) {
    char buf[64];
    // The default pulse is logged as "play:0.50:30"; the intensity is written as asked, without
    // clamping.
    std::snprintf(buf, sizeof buf, "play:%.2f:%d", static_cast<double>(pulse.intensity), pulse.durationMs);
    _log.emplace_back(buf);
}

struct SdlHapticsDevice::Impl {
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    bool subsystem = false;
};

SdlHapticsDevice::SdlHapticsDevice() : _impl(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("[Haptics] no haptics subsystem: ") + SDL_GetError());
        return;
    }
    _impl->subsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !_impl->haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // SDL needs a successful rumble init before HapticRumblePlay, so a device that fails
        // either check is closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            _impl->haptic = h;
        else
            SDL_HapticClose(h);
    }
    if (!_impl->haptic)
        for (int i = 0; i < SDL_NumJoysticks() && !_impl->controller; ++i) {
            // Joystick indexes also cover devices SDL has no controller mapping for; those are
            // skipped.
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (!c) continue;
            if (SDL_GameControllerHasRumble(c) == SDL_TRUE)
                _impl->controller = c;
            else
                SDL_GameControllerClose(c);
        }
}

SdlHapticsDevice::~SdlHapticsDevice() {
    if (_impl->haptic) SDL_HapticClose(_impl->haptic);
    if (_impl->controller) SDL_GameControllerClose(_impl->controller);
    // The subsystems are quit after the handles are closed, and only if the constructor started
    // them, because SDL counts each init.
    if (_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool SdlHapticsDevice::IsSupported() const {
    return _impl->haptic || _impl->controller;
}

void SdlHapticsDevice::Play(const HapticPulse& pulse) {
    const float strength = std::clamp(pulse.intensity, 0.0f, 1.0f);
    // A negative duration becomes 0; cast directly, -1 would turn into 4294967295 ms.
    const auto ms = static_cast<Uint32>(std::max(0, pulse.durationMs));
    if (_impl->haptic) {
        SDL_HapticRumblePlay(_impl->haptic, strength, ms);
    } else if (_impl->controller) {
        // Scales 0..1 to SDL's 16-bit motor range: 0.5 gives 32767.5, cut to 32767. The clamp
        // above keeps the cast in range.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(_impl->controller, level, level, ms);
    } else {
        _fallback.Play(pulse);
    }
}

void SdlHapticsDevice::Stop() {
    if (_impl->haptic)
        SDL_HapticRumbleStop(_impl->haptic);
    else if (_impl->controller)
        SDL_GameControllerRumble(_impl->controller, 0, 0, 0);
    else
        _fallback.Stop();
}

namespace {
std::shared_ptr<IHapticsDevice>& Slot() {
    static std::shared_ptr<IHapticsDevice> device;
    return device;
}
}  // namespace

void Haptics::SetDevice(std::shared_ptr<IHapticsDevice> device) {
    // An empty pointer just empties the slot; the next Device() call builds the recording device.
    Slot() = std::move(device);
}

IHapticsDevice& Haptics::Device() {
    if (!Slot()) Slot() = std::make_shared<RecordingHapticsDevice>();
    return *Slot();
}

}  // namespace Platform
