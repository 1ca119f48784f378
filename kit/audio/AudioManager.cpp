#include "kit/audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include "kit/audio/AudioDataManager.h"
#include "kit/core/Log.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Audio {

REGISTER_COMPONENT(AudioManager);

namespace {

std::shared_ptr<Platform::IAudioDevice>& DeviceSlot() {
    static std::shared_ptr<Platform::IAudioDevice> device;
    return device;
}

}  // namespace

std::optional<std::string> AudioManager::ClipOf(const std::string& audioName) {
    const AudioDataManager* table = AudioDataManager::Instance();
    if (!table) return std::nullopt;  // the table logged why it cannot be read
    if (auto data = table->GetAudioData(audioName))
        return data->audioClip.empty() ? audioName : data->audioClip;
    // Named once in the log: a sound that is not in the table is a content fault, not a reason to stop.
    if (_unknownSounds.insert(audioName).second)
        Game::Log::Error("[AudioManager] no sound named '" + audioName + "' in the sound table");
    return std::nullopt;
}

bool AudioManager::IsCurrentMusic(const std::string& audioName) {
    std::string clip = audioName;
    if (const AudioDataManager* table = AudioDataManager::Instance())
        if (auto data = table->GetAudioData(audioName); data && !data->audioClip.empty())
            clip = data->audioClip;
    return Device().CurrentMusic() == clip;
}

void AudioManager::SetDevice(std::shared_ptr<Platform::IAudioDevice> device) {
    DeviceSlot() = std::move(device);
}

Platform::IAudioDevice& AudioManager::Device() {
    auto& slot = DeviceSlot();
    if (!slot) slot = std::make_shared<Platform::SilentAudioDevice>();
    return *slot;
}

void AudioManager::Awake() {
    ManualSingletonMono::Awake();
    if (!IsInstanceValid() || Instance() != this) return;  // a second manager destroys itself
    // Only 1 means off; anything else stored there, or nothing, leaves the sound on.
    _isMuteMusic = Platform::PlayerPrefs::GetInt(MUTE_MUSIC_KEY, 0) == 1;
    _isMuteSfx = Platform::PlayerPrefs::GetInt(MUTE_SFX_KEY, 0) == 1;
    Device().SetMusicMuted(_isMuteMusic);
    Device().SetSfxMuted(_isMuteSfx);
}

void AudioManager::FadeIn(const std::string& audioName, float duration) {
    _played.push_back("fade:" + audioName + ":" + std::to_string(duration));
    if (audioName.empty()) return;
    const auto clip = ClipOf(audioName);
    if (!clip) return;
    auto& device = Device();
    if (device.IsMusicPlaying() && device.CurrentMusic() == *clip) return;
    // Muted music still starts: the device keeps it silent until the player switches it on.
    device.PlayMusic(*clip, true, duration > 0.0f ? static_cast<double>(duration) : 0.0);
}

void AudioManager::PlaySFX(const std::string& audioName) {
    _played.push_back("sfx:" + audioName);
    if (_isMuteSfx || audioName.empty()) return;
    if (const auto clip = ClipOf(audioName)) Device().PlaySfx(*clip);
}

void AudioManager::StopSFX(const std::string& audioName) {
    _played.push_back("stopsfx:" + audioName);
    if (audioName.empty()) return;
    if (const auto clip = ClipOf(audioName)) Device().StopSfx(*clip);
}

void AudioManager::PlayMusic(const std::string& audioName) {
    if (audioName.empty()) return;
    const auto clip = ClipOf(audioName);
    if (!clip) return;
    auto& device = Device();
    if (device.IsMusicPlaying() && device.CurrentMusic() == *clip && !device.IsMusicPaused()) return;
    _played.push_back("music:" + audioName);
    device.PlayMusic(*clip, true, 0.0);
    _lstIsPlayingMusic.push_back(audioName);
}

void AudioManager::StopMusic(const std::string& audioName) {
    auto& device = Device();
    if (IsCurrentMusic(audioName)) device.StopMusic();
    if (auto it = std::find(_lstIsPlayingMusic.begin(), _lstIsPlayingMusic.end(), audioName);
        it != _lstIsPlayingMusic.end())
        _lstIsPlayingMusic.erase(it);
}

void AudioManager::PauseMusic(const std::string& audioName) {
    auto& device = Device();
    if (IsCurrentMusic(audioName) && device.IsMusicPlaying()) device.PauseMusic(true);
}

void AudioManager::UnPauseMusic(const std::string& audioName) {
    auto& device = Device();
    if (IsCurrentMusic(audioName) && device.IsMusicPaused()) device.PauseMusic(false);
}

bool AudioManager::IsMusicPlaying(const std::string& audioName) const {
    if (std::find(_lstIsPlayingMusic.begin(), _lstIsPlayingMusic.end(), audioName) ==
        _lstIsPlayingMusic.end())
        return false;
    auto& device = Device();
    return IsCurrentMusic(audioName) && device.IsMusicPlaying() && !device.IsMusicPaused();
}

void AudioManager::FadeOut(const std::string& audioName, float duration) {
    _played.push_back("fadeout:" + audioName);
    auto& device = Device();
    if (!IsCurrentMusic(audioName)) return;
    device.FadeOutMusic(duration > 0.0f ? static_cast<double>(duration) : 0.0);
}

void AudioManager::LowerVolume(const std::string& audioName, float duration) {
    if (_isLowered) return;
    auto& device = Device();
    if (!IsCurrentMusic(audioName)) return;
    _tmpName = audioName;
    _timeToReset = Platform::Time::timeAsDouble() + duration;
    _isLowered = true;
    device.SetMusicVolume(1.0f / 3.0f);
}

void AudioManager::Update() {
    if (_isLowered && Platform::Time::timeAsDouble() >= _timeToReset) {
        // Back to the configured volume; the mute switch still rules what is heard.
        Device().SetMusicVolume(1.0f);
        _isLowered = false;
    }
}

bool AudioManager::IsMuteAudio(AudioType type) const {
    switch (type) {
        case AudioType::SFX:
            return _isMuteSfx;
        case AudioType::BGM:
            return _isMuteMusic;
    }
    return false;
}

void AudioManager::MuteMusic(bool isMute) {
    _isMuteMusic = isMute;
    Platform::PlayerPrefs::SetInt(MUTE_MUSIC_KEY, isMute ? 1 : 0);
    Platform::PlayerPrefs::Save();
    Device().SetMusicMuted(isMute);
}

void AudioManager::MuteSfx(bool isMute) {
    _isMuteSfx = isMute;
    Platform::PlayerPrefs::SetInt(MUTE_SFX_KEY, isMute ? 1 : 0);
    Platform::PlayerPrefs::Save();
    Device().SetSfxMuted(isMute);
}

}  // namespace Game::Audio
