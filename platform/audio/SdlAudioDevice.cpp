/*
 * Plays music and effects through SDL_mixer. The device is opened on first need and tried only
 * once; volumes, mutes and pauses are kept in Impl regardless and take effect when it is open.
 * Music is a single track, loaded for each start and freed on stop. Effects are decoded once per
 * name, cached, and played on a pool of mixer channels whose sound names and requested volumes are
 * remembered. If opening fails, music is still tracked by name so callers see it as current, while
 * effects are refused.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundLibrary.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Maps 0..1 onto the mixer's 0..128 scale: 0.5 becomes 64.
int ToMixVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}
// The cap of one hour keeps the result at 3,600,000 or less, well within an int; 1.5 s becomes
// 1500.
int ToMs(double seconds) {
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 3600.0) * 1000.0));
}

// ALSA writes its own complaints ("ALSA lib pcm.c:…: Unknown PCM default") straight to stderr
// when a device cannot be opened. They mean nothing to a player, so they go to the log file.
void AlsaLineToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    // Output is bounded by the buffer, so a longer message is cut to 511 characters.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Debug::Log(std::string("[Audio] ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + " " +
               (function ? function : "?") + ": " + text + (err ? " (" + std::to_string(err) + ")" : ""));
}

// SDL loads libasound itself when it picks its ALSA driver; we only look for the copy it loaded
// (RTLD_NOLOAD) and never link or load ALSA on our own. The reference is kept for the process:
// the handler must stay valid as long as SDL may load the library again.
void RouteAlsaErrorsToLog() {
    // The flag is set only once the handler is in place, so a call that finds no loaded library
    // leaves a later call free to try again.
    static std::mutex mutex;
    static bool routed = false;
    const std::lock_guard lock(mutex);
    if (routed) return;
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&AlsaLineToLog);
        routed = true;
    } else {
        ::dlclose(alsa);
    }
}

void SaySilent(const std::string& why) {
    // The cause is for the log file; the player reads one plain line.
    Debug::Log("[Audio] " + why);
    Debug::LogWarning("[Audio] No sound device: the game plays silent");
}
}  // namespace

struct SdlAudioDevice::Impl {
    SoundLibrary library;
    // Set on the first attempt whatever its outcome, so a failed open is neither retried nor
    // reported again.
    bool tried = false;
    bool open = false;
    bool mixInit = false;

    struct Chunk {
        Mix_Chunk* chunk = nullptr;  // null when the file could not be decoded (logged once)
    };
    std::unordered_map<std::string, Chunk> chunks;
    Mix_Music* music = nullptr;
    std::string musicName;
    bool musicStarted = false;  // a track was started and not stopped by us

    // What each mixer channel plays and at what requested volume, to stop effects by name and
    // re-level them when the volumes change.
    std::vector<std::string> channelSound;
    std::vector<float> channelVolume;

    float master = 1.0f, musicVol = 1.0f, sfxVol = 1.0f;
    // paused holds the whole device and musicPaused only the track; they are separate so that
    // Resume can leave a held track held.
    bool musicMuted = false, sfxMuted = false, paused = false, musicPaused = false;

    explicit Impl(std::filesystem::path folder) : library(std::move(folder)) {}

    // Playback is halted before the sounds it reads are freed, and both come before the mixer
    // closes. When the device never opened there is nothing to undo, since EnsureOpen cleans up
    // after its own failures.
    ~Impl() {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [name, c] : chunks)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        if (mixInit) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool EnsureOpen() {
        if (tried) return open;
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SaySilent(std::string("no audio driver: ") + SDL_GetError());
            return false;
        }
        RouteAlsaErrorsToLog();  // before the device is opened, which is where ALSA complains
        // Lack of OGG support does not stop the device from opening; the flag only records whether
        // Mix_Quit is owed.
        mixInit = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
        // A buffer of 1024 sample frames at 44100 Hz lasts about 23 ms.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SaySilent(std::string("could not open the audio device: ") + Mix_GetError());
            if (mixInit) Mix_Quit();
            mixInit = false;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Must come before ApplyMusicVolume, which does nothing while closed; that call brings in
        // volumes set before the device existed.
        open = true;
        SetChannels(kInitialChannels);
        ApplyMusicVolume();
        return true;
    }

    // Both vectors are kept as long as the mixer's channel list, because a channel number is used
    // directly as their index.
    void SetChannels(int n) {
        Mix_AllocateChannels(n);
        channelSound.resize(static_cast<size_t>(n));
        channelVolume.resize(static_cast<size_t>(n), 0.0f);
    }

    // Muting sends level 0 and leaves musicVol untouched for the unmute. With musicVol and master
    // both at 0.5 the mixer gets 32.
    void ApplyMusicVolume() {
        if (open) Mix_VolumeMusic(musicMuted ? 0 : ToMixVolume(double(musicVol) * master));
    }

    // The requested level is scaled at each use: 0.8 with sfxVol 0.5 and master 0.5 gives 0.2,
    // which is 26 for the mixer.
    int ChannelVolume(float requested) const {
        return sfxMuted ? 0 : ToMixVolume(double(requested) * sfxVol * master);
    }

    // Idle channels are skipped, because PlaySfx sets the level again before it starts a sound.
    void ApplySfxVolumes() {
        if (!open) return;
        for (size_t ch = 0; ch < channelSound.size(); ++ch)
            if (Mix_Playing(int(ch))) Mix_Volume(int(ch), ChannelVolume(channelVolume[ch]));
    }

    // Decodes on first use and answers from the cache afterwards. The cache owns the chunk until
    // the device is destroyed, so callers must not free it.
    Mix_Chunk* LoadChunk(std::string_view name) {
        const std::string key(name);
        if (const auto it = chunks.find(key); it != chunks.end()) return it->second.chunk;
        Chunk c;
        if (const auto path = library.Resolve(name)) {
            c.chunk = Mix_LoadWAV(path->c_str());
            if (!c.chunk)
                Debug::LogWarning("[Audio] Could not decode " + path->string() + ": " + Mix_GetError());
        }
        // Stored even when null, so a name that failed is not looked up or decoded again here.
        chunks.emplace(key, c);
        return c.chunk;
    }

    // Returns a channel ready for a new effect, or a negative number if none can be had.
    int FreeChannel() {
        int ch = Mix_GroupAvailable(-1);
        if (ch >= 0) return ch;
        const int n = int(channelSound.size());
        // The pool doubles while it may, from 16 to 32 to 64; existing channels keep their
        // numbers, so the per-channel records stay matched.
        if (n < kMaxChannels) {
            SetChannels(std::min(n * 2, kMaxChannels));
            return Mix_GroupAvailable(-1);
        }
        // Every channel busy: the oldest effect makes room for the new one.
        ch = Mix_GroupOldest(-1);
        if (ch >= 0) Mix_HaltChannel(ch);
        return ch;
    }

    // A track that is not looped turns false here when it ends, although musicStarted stays set
    // until the next StopMusic.
    bool MusicAlive() const {
        return musicStarted && open && (Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0);
    }
};

SdlAudioDevice::SdlAudioDevice(std::filesystem::path soundFolder)
    : _impl(std::make_unique<Impl>(std::move(soundFolder))) {}

SdlAudioDevice::~SdlAudioDevice() = default;

bool SdlAudioDevice::IsAvailable() {
    return _impl->EnsureOpen();
}

bool SdlAudioDevice::HasSound(std::string_view name) {
    return _impl->library.Resolve(name).has_value();
}

void SdlAudioDevice::PlayMusic(std::string_view name, bool loop, double fadeInSeconds) {
    auto& d = *_impl;
    const auto path = d.library.Resolve(name);
    // An unknown name returns before StopMusic, so the music already playing goes on.
    if (!path) return;
    StopMusic();
    d.musicName = std::string(name);
    // Name and flag are set before the device is tried: without one, CurrentMusic still reports
    // this track.
    d.musicStarted = true;
    if (!d.EnsureOpen()) return;
    d.music = Mix_LoadMUS(path->c_str());
    if (!d.music) {
        Debug::LogWarning("[Audio] Could not decode " + path->string() + ": " + Mix_GetError());
        // With a device open, a track that cannot be decoded must not count as started, so the
        // record made above is taken back.
        d.musicStarted = false;
        d.musicName.clear();
        return;
    }
    // The level is set before the start, so the first samples are not heard at an old volume.
    d.ApplyMusicVolume();
    // For the mixer -1 repeats without end, while 0 plays the track once.
    const int loops = loop ? -1 : 0;
    const int rc = fadeInSeconds > 0.0 ? Mix_FadeInMusic(d.music, loops, ToMs(fadeInSeconds))
                                       : Mix_PlayMusic(d.music, loops);
    if (rc != 0) Debug::LogWarning("[Audio] Could not play music " + d.musicName + ": " + Mix_GetError());
    d.musicPaused = false;  // a new track plays
    // Music asked for while the device is paused is loaded and held at once; since musicPaused was
    // just cleared, Resume lets it run.
    if (d.paused) Mix_PauseMusic();
}

void SdlAudioDevice::FadeOutMusic(double seconds) {
    auto& d = *_impl;
    if (!d.musicStarted) return;
    // With no open device there is nothing to fade, so the track is dropped at once, as for a zero
    // time.
    if (seconds <= 0.0 || !d.open) {
        StopMusic();
        return;
    }
    // The mixer halts the track at the end of the fade; the name clears once it has.
    if (Mix_FadeOutMusic(ToMs(seconds)) == 0) StopMusic();
}

void SdlAudioDevice::StopMusic() {
    auto& d = *_impl;
    if (d.open) {
        // Halting first also ends a running fade, which Mix_FreeMusic would otherwise wait for.
        Mix_HaltMusic();
        if (d.music) Mix_FreeMusic(d.music);
    }
    d.music = nullptr;
    d.musicStarted = false;
    d.musicName.clear();
}

std::string SdlAudioDevice::CurrentMusic() const {
    const auto& d = *_impl;
    if (!d.musicStarted) return {};
    // Without a device the music "plays" for as long as the game says so.
    if (!d.open || d.MusicAlive()) return d.musicName;
    return {};
}

// Follows CurrentMusic, so a paused track still counts as playing.
bool SdlAudioDevice::IsMusicPlaying() const {
    return !CurrentMusic().empty();
}

bool SdlAudioDevice::PlaySfx(std::string_view name, float volume) {
    auto& d = *_impl;
    if (name.empty() || d.sfxMuted || d.paused) return false;
    // Checked before EnsureOpen, so an unknown name does not cause the device to be opened.
    if (!d.library.Resolve(name)) return false;
    if (!d.EnsureOpen()) return false;
    Mix_Chunk* chunk = d.LoadChunk(name);
    if (!chunk) return false;
    const int ch = d.FreeChannel();
    if (ch < 0) return false;
    const float requested = Clamp01(volume);
    // Set before the start, because the channel may still carry the level of its previous effect.
    Mix_Volume(ch, d.ChannelVolume(requested));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) return false;
    // Recorded only after a successful start. The unscaled volume is kept so that ApplySfxVolumes
    // can work out the level afresh.
    d.channelSound[size_t(ch)] = std::string(name);
    d.channelVolume[size_t(ch)] = requested;
    return true;
}

void SdlAudioDevice::StopSfx(std::string_view name) {
    auto& d = *_impl;
    if (!d.open) return;
    // A name stays in channelSound after its effect has ended, so Mix_Playing is needed to tell a
    // live channel from an old entry.
    for (size_t ch = 0; ch < d.channelSound.size(); ++ch)
        if (d.channelSound[ch] == name && Mix_Playing(int(ch))) Mix_HaltChannel(int(ch));
}

// Master scales both kinds of sound, so the music and the playing effects are both levelled again.
void SdlAudioDevice::SetMasterVolume(float volume) {
    _impl->master = Clamp01(volume);
    _impl->ApplyMusicVolume();
    _impl->ApplySfxVolumes();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    _impl->musicVol = Clamp01(volume);
    _impl->ApplyMusicVolume();
}

void SdlAudioDevice::SetSfxVolume(float volume) {
    _impl->sfxVol = Clamp01(volume);
    _impl->ApplySfxVolumes();
}

float SdlAudioDevice::MasterVolume() const {
    return _impl->master;
}
float SdlAudioDevice::MusicVolume() const {
    return _impl->musicVol;
}
float SdlAudioDevice::SfxVolume() const {
    return _impl->sfxVol;
}

void SdlAudioDevice::SetMusicMuted(bool muted) {
    _impl->musicMuted = muted;
    _impl->ApplyMusicVolume();
}

// Playing effects drop to level 0 but run on; unmuting restores those still playing from their
// requested volumes.
void SdlAudioDevice::SetSfxMuted(bool muted) {
    _impl->sfxMuted = muted;
    _impl->ApplySfxVolumes();
}

bool SdlAudioDevice::IsMusicMuted() const {
    return _impl->musicMuted;
}
bool SdlAudioDevice::IsSfxMuted() const {
    return _impl->sfxMuted;
}

void SdlAudioDevice::Pause() {
    auto& d = *_impl;
    if (d.paused) return;
    // Recorded even with no device open, so that PlayMusic holds a track started later and PlaySfx
    // refuses effects.
    d.paused = true;
    if (!d.open) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioDevice::Resume() {
    auto& d = *_impl;
    if (!d.paused) return;
    d.paused = false;
    if (!d.open) return;
    // A track held by PauseMusic stays held when the rest of the device resumes.
    if (!d.musicPaused) Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SdlAudioDevice::PauseMusic(bool paused) {
    auto& d = *_impl;
    d.musicPaused = paused;
    if (!d.open || d.paused) return;  // a paused device resumes into this state
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

bool SdlAudioDevice::IsMusicPaused() const {
    return _impl->musicPaused;
}

double SdlAudioDevice::SoundSeconds(std::string_view name) {
    // Asking for a length does not open the device; with it closed the answer is 0.
    if (!_impl->open) return 0.0;
    Mix_Chunk* chunk = _impl->LoadChunk(name);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0.0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // Loaded chunks are already in the output format, so bytes divided by bytes per second gives
    // the length. At 44100 Hz, two channels and 16 bits, that is 176400 bytes a second, and 88200
    // bytes last 0.5 s.
    return bytes > 0 ? double(chunk->alen) / (double(frequency) * channels * bytes) : 0.0;
}

bool SdlAudioDevice::IsPaused() const {
    return _impl->paused;
}

}  // namespace Platform
