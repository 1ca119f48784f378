/*
 * Plays the game's sounds and music from its own copy of the sound table, with at most one tracked
 * playback source per entry. Awake copies the table and restores the mute switches; the play calls
 * then find an entry by name and create its source on demand, while Update destroys idle sources.
 * Fades run as coroutines, with one guard flag for each direction. Muting works differently by
 * type: music keeps running at volume zero, while effects are not started and their live sources
 * are flagged mute.
 */
#include "kit/audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include "kit/audio/AudioDataManager.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/effects/FeedbackPlayer.h"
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

// An entry without a clip uses its own name: "click" with an empty audioClip gives "click".
std::string ClipName(const AudioData& d) {
    return d.audioClip.empty() ? d.audioName : d.audioClip;
}

}  // namespace

// Defined here because AudioDataManager.h includes this class's header, which therefore cannot see
// the complete AudioData type.
AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

// Sources receive their device when they are created and are not handed a new one here, so set the
// device before the manager wakes. Null empties the slot, and the next DevicePtr() fills it with a
// silent device.
void AudioManager::SetDevice(std::shared_ptr<Platform::IAudioDevice> device) {
    DeviceSlot() = std::move(device);
    // Feedback players of the scene play their sounds on the same device.
    Platform::FeedbackPlayer::SetSoundOutput(DeviceSlot());
}

std::shared_ptr<Platform::IAudioDevice> AudioManager::DevicePtr() {
    auto& slot = DeviceSlot();
    if (!slot) slot = std::make_shared<Platform::SilentAudioDevice>();
    return slot;
}

Platform::IAudioDevice& AudioManager::Device() {
    return *DevicePtr();
}

void AudioManager::Awake() {
    ManualSingletonMono::Awake();
    if (!IsInstanceValid() || Instance() != this) return;  // a second manager destroys itself
    // Only 1 means off; anything else stored there, or nothing, leaves the sound on.
    _isMuteMusic = Platform::PlayerPrefs::GetInt(MUTE_MUSIC_KEY, 0) == 1;
    _isMuteSfx = Platform::PlayerPrefs::GetInt(MUTE_SFX_KEY, 0) == 1;
    // The device learns the restored switches before the loop below starts any sound.
    Device().SetMusicMuted(_isMuteMusic);
    Device().SetSfxMuted(_isMuteSfx);
    // The list is a copy because the runtime source handles are stored in its entries. Without a
    // table it stays empty and every name is unknown.
    if (const AudioDataManager* table = AudioDataManager::Instance()) _listAudioData = table->AllSounds();
    for (auto& d : _listAudioData) {
        if (!d.playOnAwake) continue;
        auto* source = CreateAudioSource(d);
        d.source = Platform::Handle<Platform::AudioSource>(source);
        source->mute = d.type == AudioType::SFX ? _isMuteSfx : _isMuteMusic;
        source->Play();
    }
}

// With duplicate names the first entry wins. This lookup logs nothing; Find() adds the error
// report.
const AudioData* AudioManager::FindQuiet(const std::string& audioName) const {
    for (const auto& d : _listAudioData)
        if (d.audioName == audioName) return &d;
    return nullptr;
}

AudioData* AudioManager::Find(const std::string& audioName) {
    if (auto* d = FindQuiet(audioName)) return const_cast<AudioData*>(d);
    // The insert succeeds only the first time, so a missing sound requested every frame logs one
    // error.
    if (_unknownSounds.insert(audioName).second)
        Game::Log::Error("[AudioManager] no sound named '" + audioName + "' in the sound table");
    return nullptr;
}

AudioData* AudioManager::GetAudioData(const std::string& audioName) {
    return const_cast<AudioData*>(FindQuiet(audioName));
}

Platform::AudioSource* AudioManager::CreateAudioSource(const AudioData& data) {
    auto* source = gameObject()->AddComponent<Platform::AudioSource>();
    source->SetOutput(DevicePtr());
    source->clip = ClipName(data);
    source->SetVolume(data.volume);
    source->playOnAwake = data.playOnAwake;
    source->priority = data.priority;
    source->loop = data.isLooping;
    return source;
}

// Creates a source again after Update has swept the old one, so callers must not keep the raw
// pointer across frames.
Platform::AudioSource* AudioManager::SourceOf(AudioData& data) {
    if (auto* s = data.source.Get()) return s;
    auto* s = CreateAudioSource(data);
    data.source = Platform::Handle<Platform::AudioSource>(s);
    return s;
}

void AudioManager::FadeIn(const std::string& audioName, float duration) {
    // Logged before the checks, so the record shows what was asked for, even if nothing is heard.
    // PlayMusic records only real starts.
    _played.push_back("fade:" + audioName + ":" + std::to_string(duration));
    if (audioName.empty()) return;
    StartCoroutine(FadeInRoutine(audioName, duration));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first await.
Platform::Async::Routine AudioManager::FadeInRoutine(std::string audioName, float duration) {
    auto* data = Find(audioName);
    if (!data) {
        co_await Platform::Async::NextFrame();
        co_return;
    }
    auto* source = SourceOf(*data);
    if (source->isPlaying()) {
        co_await Platform::Async::NextFrame();
        co_return;
    }
    // The flag covers all sounds, not one name: a second fade-in during the first starts its music
    // at once, without a rise.
    if (_fadeIn) {
        Game::Log::Warning("Could not handle two fade ins at once: " + gameObject()->name() + " , " +
                           _fadeInUsedString + "! Played the music " + gameObject()->name());
        StopMusic(audioName);
        PlayMusic(audioName);
        co_return;
    }
    _fadeIn = true;
    _fadeInUsedString = gameObject()->name();
    source->loop = true;
    source->SetVolume(0);
    source->Play();
    // Muted music still starts: it plays silently until the player switches it on.
    if (_isMuteMusic) {
        _fadeIn = false;
        co_return;
    }
    const float target = data->volume;
    // The source may be destroyed while the routine waits, so it is looked up again through the
    // handle each frame.
    Platform::Handle<Platform::AudioSource> handle(source);
    while (auto* s = handle.Get()) {
        // Muting during the fade wins; unmuting sets the full volume, which ends the rise too.
        if (_isMuteMusic || s->volume() >= target) break;
        // The rise is 1/duration per second whatever the target: with duration 2 and target 0.5,
        // the volume gains 0.5 a second and arrives after one second. A duration of zero or less
        // jumps to the target in one step.
        const float step = duration > 0 ? Platform::Time::unscaledDeltaTime() / duration : target;
        s->SetVolume(std::min(s->volume() + step, target));
        co_await Platform::Async::NextFrame();
    }
    // The guard is held for one more full duration after the loop, so in that example it clears
    // about three seconds after the start.
    if (duration > 0) co_await Platform::Async::WaitForSecondsRealtime(duration);
    _fadeIn = false;
}

void AudioManager::PlaySFX(const std::string& audioName) {
    _played.push_back("sfx:" + audioName);
    if (_isMuteSfx || audioName.empty()) return;
    if (auto* data = Find(audioName)) SourceOf(*data)->PlayOneShot(data->volume);
}

void AudioManager::PlaySoundFromSource(const std::string& audioName, Platform::AudioSource* audioSource,
                                       bool isChangeSound) {
    if (_isMuteSfx || audioName.empty() || !audioSource) return;
    if (audioSource->clip.empty() || isChangeSound) {
        const auto* data = Find(audioName);
        if (!data) return;
        // The table's settings go only to a source that has no clip yet; one that has a clip keeps
        // its own.
        if (audioSource->clip.empty()) {
            audioSource->clip = ClipName(*data);
            audioSource->SetVolume(data->volume);
            audioSource->priority = data->priority;
            audioSource->playOnAwake = data->playOnAwake;
            audioSource->spatialBlend = data->spatialBlend;
            audioSource->rolloffMode = Platform::AudioRolloffMode::Linear;
            audioSource->minDistance = 1;
            audioSource->maxDistance = 50;
        }
    }
    // An output the source already has is left alone.
    if (!audioSource->Output()) audioSource->SetOutput(DevicePtr());
    audioSource->PlayOneShot(1.0f);
}

void AudioManager::StopSFX(const std::string& audioName) {
    _played.push_back("stopsfx:" + audioName);
    if (audioName.empty()) return;
    // A music name passed here stops nothing.
    if (auto* data = Find(audioName); data && data->type == AudioType::SFX) {
        if (auto* s = data->source.Get())
            s->Stop();
        else
            Device().StopSfx(ClipName(*data));  // an instance may outlive its swept source
    }
}

void AudioManager::PlayMusic(const std::string& audioName) {
    if (audioName.empty()) return;
    auto* data = Find(audioName);
    if (!data) return;
    auto* source = SourceOf(*data);
    // A repeated call neither restarts the music nor lists its name a second time.
    if (source->isPlaying()) return;
    _played.push_back("music:" + audioName);
    source->loop = true;
    // Muted music runs at zero, so MuteMusic(false) can bring it back by raising the volume.
    if (_isMuteMusic) source->SetVolume(0);
    source->Play();
    _lstIsPlayingMusic.push_back(audioName);
}

void AudioManager::StopMusic(const std::string& audioName) {
    // Reads the handle instead of calling SourceOf(), so stopping never creates a source. Pausing
    // and resuming do the same.
    if (auto* data = Find(audioName))
        if (auto* s = data->source.Get()) s->Stop();
    if (auto it = std::find(_lstIsPlayingMusic.begin(), _lstIsPlayingMusic.end(), audioName);
        it != _lstIsPlayingMusic.end())
        _lstIsPlayingMusic.erase(it);
}

void AudioManager::PauseMusic(const std::string& audioName) {
    if (auto* data = Find(audioName))
        if (auto* s = data->source.Get()) s->Pause();
}

void AudioManager::UnPauseMusic(const std::string& audioName) {
    if (auto* data = Find(audioName))
        if (auto* s = data->source.Get()) s->UnPause();
}

// Being listed is not enough: music that ended or faded out keeps its name in the list, so the
// source is asked as well.
bool AudioManager::IsMusicPlaying(const std::string& audioName) const {
    if (std::find(_lstIsPlayingMusic.begin(), _lstIsPlayingMusic.end(), audioName) ==
        _lstIsPlayingMusic.end())
        return false;
    const auto* data = FindQuiet(audioName);
    const auto* source = data ? data->source.Get() : nullptr;
    return source && source->isPlaying();
}

void AudioManager::FadeOut(const std::string& audioName, float duration) {
    _played.push_back("fadeout:" + audioName);
    StartCoroutine(FadeOutRoutine(audioName, duration));
}

// The entry pointer is used again after the awaits, so _listAudioData must not be resized while a
// fade runs.
Platform::Async::Routine AudioManager::FadeOutRoutine(std::string audioName, float duration) {
    auto* data = Find(audioName);
    if (!data) {
        co_await Platform::Async::NextFrame();
        co_return;
    }
    // One fade-out runs at a time; a second one stops its music at once.
    if (_fadeOut) {
        Game::Log::Warning("Could not handle two fade outs at once : " + gameObject()->name() + " , " +
                           _fadeOutUsedString + "! Stopped the music " + gameObject()->name());
        StopMusic(audioName);
        co_return;
    }
    _fadeOut = true;
    Platform::Handle<Platform::AudioSource> handle(data->source.Get());
    if (auto* source = handle.Get()) {
        _fadeOutUsedString = gameObject()->name();
        const float start = source->volume();
        while (auto* s = handle.Get()) {
            if (s->volume() <= 0) break;
            // The step is scaled by the starting volume, so the fall takes about the whole
            // duration: from 0.6 over 3 seconds it loses 0.2 a second. A duration of zero or less
            // reaches silence in one step.
            const float step = duration > 0 ? start * Platform::Time::unscaledDeltaTime() / duration : start;
            s->SetVolume(s->volume() - step);
            co_await Platform::Async::NextFrame();
        }
        if (auto* s = handle.Get()) {
            s->Stop();
            // Left at silence, the next start of this music would not be heard.
            s->SetVolume(_isMuteMusic ? 0.0f : data->volume);
        }
    }
    if (duration > 0) co_await Platform::Async::WaitForSecondsRealtime(duration);
    _fadeOut = false;
}

// Only one sound is lowered at a time, and calls made meanwhile are ignored and do not extend the
// time. A source at 0.9 drops to 0.3 until Update reaches the reset time.
void AudioManager::LowerVolume(const std::string& audioName, float duration) {
    if (_isLowered) return;
    auto* data = Find(audioName);
    if (!data) return;
    auto* source = data->source.Get();
    if (!source) return;
    _tmpName = audioName;
    _tmpVol = data->volume;
    _timeToReset = Platform::Time::timeAsDouble() + duration;
    _timerIsSet = true;
    source->SetVolume(source->volume() / 3.0f);
    _isLowered = true;
}

void AudioManager::ResetVol() {
    // Back to the configured volume, not the one it had before; the mute switch still rules.
    if (auto* data = GetAudioData(_tmpName))
        if (auto* s = data->source.Get())
            s->SetVolume(data->type == AudioType::BGM && _isMuteMusic ? 0 : _tmpVol);
    _isLowered = false;
}

void AudioManager::OnDisable() {
    // The fades' routines stop with the manager: their flags must not outlive them.
    _fadeIn = _fadeOut = false;
}

void AudioManager::Update() {
    const double now = Platform::Time::timeAsDouble();
    if (_timerIsSet && now >= _timeToReset) {
        ResetVol();
        _timerIsSet = false;
    }
    _timeToCheckIdleAudioSource += Platform::Time::deltaTime();
    if (_timeToCheckIdleAudioSource > TIME_TO_CHECK_IDLE_AUDIO_SOURCE) {
        _timeToCheckIdleAudioSource = 0;
        // Paused music keeps its source: sweeping it would lose the place it resumes from.
        for (auto* s : gameObject()->GetComponents<Platform::AudioSource>()) {
            if (s->isPlaying() || s->isPaused()) continue;
            // The handle is cleared before the source is destroyed, so the next play creates a new
            // source.
            for (auto& d : _listAudioData)
                if (d.source.Get() == s) d.source = {};
            Platform::Object::Destroy(s);
        }
    }
}

bool AudioManager::IsMuteAudio(AudioType type) const {
    switch (type) {
        case AudioType::SFX:
            return _isMuteSfx;
        case AudioType::BGM:
            return _isMuteMusic;
    }
    // Reached only for a value outside the enumeration, which counts as not muted.
    return false;
}

// The choice is saved at once, and Awake reads it back at the next start.
void AudioManager::MuteMusic(bool isMute) {
    _isMuteMusic = isMute;
    Platform::PlayerPrefs::SetInt(MUTE_MUSIC_KEY, isMute ? 1 : 0);
    Platform::PlayerPrefs::Save();
    Device().SetMusicMuted(isMute);
    for (auto& d : _listAudioData) {
        auto* s = d.source.Get();
        if (d.type != AudioType::BGM || !s) continue;
        // Unmuting restores the configured volume, which also overrides a lowered one. The lookup
        // cannot fail, since the entry itself is in the list.
        s->SetVolume(isMute ? 0.0f : FindQuiet(d.audioName)->volume);
    }
}

void AudioManager::MuteSfx(bool isMute) {
    _isMuteSfx = isMute;
    Platform::PlayerPrefs::SetInt(MUTE_SFX_KEY, isMute ? 1 : 0);
    Platform::PlayerPrefs::Save();
    Device().SetSfxMuted(isMute);
    // Effects use the mute flag, so their volume needs no restoring; PlaySFX holds back new ones.
    for (auto& d : _listAudioData)
        if (auto* s = d.source.Get(); s && d.type == AudioType::SFX) s->mute = isMute;
}

}  // namespace Game::Audio
