/*
 * Tests the sound devices without needing a speaker. The silent device keeps a timed record of its
 * calls and works out fades from a virtual clock, so levels can be checked exactly. Name lookup is
 * tested for missing files and refused names, and the SDL device is run with drivers chosen
 * through environment variables. Helpers for the log, clock, environment and stderr change
 * process-wide state in their constructor or SetUp and undo it afterwards, so the order in which a
 * test declares them counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

using namespace Platform;

namespace {

// Every sound name the game plays by name; each must have a file in content/Audio.
const std::vector<std::string> kGameSounds = {
    "bgm_gameplay",   "PopupShow",       "TapButton",      "sfx_tap",        "sfx_moneyfly",
    "sfx_moneyblow",  "sfx_moneyfinish", "sfx_cleaning",   "sfx_finish",     "sfx_reward",
    "sfx_checkin",    "sfx_checking",    "sfx_staff",      "sfx_level_up",   "sfx_cat_meow_1",
    "sfx_cat_meow_2", "sfx_cat_meow_3",  "sfx_cat_meow_4", "sfx_cat_meow_5",
};

// Keeps lines of Warning level and above, so an empty list means no complaint, not no output.
class LogCapture {
public:
    LogCapture() {
        _id = Debug::AddSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    // The sink holds a pointer to this object, so it must be taken out before the object dies.
    ~LogCapture() { Debug::RemoveSink(_id); }
    // Counts lines that contain the text, not occurrences: a line that has it twice adds 1.
    int CountContaining(std::string_view s) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    int _id;
};

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override {
        _wasVirtual = Clock::IsVirtual();
        Clock::UseVirtual(true);
        // Starts at 100 and not 0, so recorded call times are readings of the clock and cannot
        // pass for time since the start.
        Clock::SetVirtual(100.0);
    }
    void TearDown() override { Clock::UseVirtual(_wasVirtual); }

private:
    bool _wasVirtual = false;
};

// Sets a variable for the life of the object, then brings back the old value or unsets it if there
// was none. Declared before a device, it is destroyed after it, so the device also closes under
// the same setting.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied because setenv may make the pointer from getenv invalid.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

// What the process writes to fd 2 while it lives: ALSA writes there directly, past our log.
class StderrCapture {
public:
    StderrCapture() : _file(std::tmpfile()) {
        // Sends text already buffered to the real stderr, before descriptor 2 is pointed at the
        // file.
        std::fflush(stderr);
        // A second descriptor for the original stderr, without which there would be no way back.
        _saved = ::dup(2);
        ::dup2(::fileno(_file), 2);
    }
    ~StderrCapture() {
        Restore();
        std::fclose(_file);
    }
    // Ends the capture first, so later writes go to the terminal again. A second call reads the
    // same text once more.
    std::string Text() {
        Restore();
        std::string text;
        // Descriptor 2 shared its file position with this stream, so the position stands after the
        // captured text and has to go back to the start.
        std::rewind(_file);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, _file)) > 0) text.append(buf, n);
        return text;
    }

private:
    void Restore() {
        // Makes a second call harmless: Text has usually restored stderr before the destructor
        // asks for it again.
        if (_saved < 0) return;
        std::fflush(stderr);
        ::dup2(_saved, 2);
        ::close(_saved);
        _saved = -1;
    }
    std::FILE* _file;
    int _saved = -1;
};

}  // namespace

using SilentAudioDeviceTest = VirtualClock;

TEST_F(SilentAudioDeviceTest, FadeInRisesWithTimeAndFadeOutEndsTheMusic) {
    SilentAudioDevice audio;
    audio.PlayMusic("bgm_gameplay", true, 2.0);
    EXPECT_EQ(audio.CurrentMusic(), "bgm_gameplay");
    EXPECT_DOUBLE_EQ(audio.MusicFadeLevel(), 0.0);
    // One of two fade seconds gives 0.5. The next step goes far past the end, and the level must
    // stop at 1.
    Clock::AdvanceVirtual(1.0);
    EXPECT_NEAR(audio.MusicFadeLevel(), 0.5, 1e-9);
    Clock::AdvanceVirtual(5.0);
    EXPECT_DOUBLE_EQ(audio.MusicFadeLevel(), 1.0);

    audio.SetMusicVolume(0.5f);
    audio.SetMasterVolume(0.5f);
    // The audible volume is a product: fade 1 x music 0.5 x master 0.5 = 0.25.
    EXPECT_NEAR(audio.AudibleMusicVolume(), 0.25, 1e-6);

    // Called at 106, after steps of 1 and 5 s. One of its four seconds takes a quarter off the
    // level, and at exactly four seconds the music is over.
    audio.FadeOutMusic(4.0);
    Clock::AdvanceVirtual(1.0);
    EXPECT_NEAR(audio.MusicFadeLevel(), 0.75, 1e-9);
    EXPECT_TRUE(audio.IsMusicPlaying());
    Clock::AdvanceVirtual(3.0);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "");

    const auto plays = audio.CallsOf(AudioCallKind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_DOUBLE_EQ(plays[0].time, 100.0);
    EXPECT_DOUBLE_EQ(plays[0].value, 2.0);
    EXPECT_TRUE(plays[0].loop);
    const auto fades = audio.CallsOf(AudioCallKind::FadeOutMusic);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_DOUBLE_EQ(fades[0].time, 106.0);
    // The record holds the name that was playing at the call, though by now nothing is.
    EXPECT_EQ(fades[0].name, "bgm_gameplay");
}

TEST_F(SilentAudioDeviceTest, FadeOutDuringFadeInStartsFromTheLevelReached) {
    SilentAudioDevice audio;
    audio.PlayMusic("bgm_gameplay", true, 4.0);
    Clock::AdvanceVirtual(2.0);  // level 0.5
    audio.FadeOutMusic(1.0);
    Clock::AdvanceVirtual(0.5);
    // Half of a one-second fade from 0.5 leaves 0.25. A fade that began from full level would give
    // 0.5 here.
    EXPECT_NEAR(audio.MusicFadeLevel(), 0.25, 1e-9);
}

TEST_F(SilentAudioDeviceTest, MutesAndPauseAreRecordedAndSilence) {
    SilentAudioDevice audio;
    audio.PlayMusic("bgm_gameplay");
    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.IsMusicMuted());
    EXPECT_EQ(audio.AudibleMusicVolume(), 0.0);
    EXPECT_EQ(audio.CurrentMusic(), "bgm_gameplay");  // muted music keeps playing
    audio.SetMusicMuted(false);
    EXPECT_DOUBLE_EQ(audio.AudibleMusicVolume(), 1.0);

    audio.SetSfxMuted(true);
    // A refused sound returns false but is still recorded, with accepted false. That is why three
    // PlaySfx calls are found below while PlayedSfx has one name.
    EXPECT_FALSE(audio.PlaySfx("sfx_moneyfly"));
    audio.SetSfxMuted(false);
    EXPECT_TRUE(audio.PlaySfx("sfx_moneyfly"));
    audio.Pause();
    EXPECT_FALSE(audio.PlaySfx("sfx_reward"));
    EXPECT_EQ(audio.AudibleMusicVolume(), 0.0);
    audio.Resume();

    EXPECT_EQ(audio.PlayedSfx(), std::vector<std::string>{"sfx_moneyfly"});
    const auto mutes = audio.CallsOf(AudioCallKind::SetSfxMuted);
    ASSERT_EQ(mutes.size(), 2u);
    // A switch is recorded as a number: 1 for on, 0 for off.
    EXPECT_EQ(mutes[0].value, 1.0);
    EXPECT_EQ(mutes[1].value, 0.0);
    const auto sfx = audio.CallsOf(AudioCallKind::PlaySfx);
    ASSERT_EQ(sfx.size(), 3u);
    EXPECT_FALSE(sfx[0].accepted);
    EXPECT_TRUE(sfx[1].accepted);
    EXPECT_FALSE(sfx[2].accepted);
}

TEST_F(SilentAudioDeviceTest, TimeWhilePausedDoesNotAdvanceAFade) {
    SilentAudioDevice audio;
    audio.PlayMusic("bgm_gameplay", true, 2.0);
    Clock::AdvanceVirtual(1.0);
    audio.Pause();
    Clock::AdvanceVirtual(10.0);
    audio.Resume();
    // The fade stands at one of two seconds when paused. Counting the ten paused seconds would
    // have finished it at 1.
    EXPECT_NEAR(audio.MusicFadeLevel(), 0.5, 1e-9);
}

TEST_F(SilentAudioDeviceTest, VolumesAreClamped) {
    SilentAudioDevice audio;
    audio.SetMasterVolume(3.0f);
    audio.SetSfxVolume(-1.0f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_EQ(audio.SfxVolume(), 0.0f);
}

TEST(SoundLookup, MissingSoundIsLoggedOnceAndSkipped) {
    const auto empty = std::filesystem::temp_directory_path() / "moorvale_no_sounds";
    std::filesystem::create_directories(empty);
    LogCapture log;
    SilentAudioDevice audio(empty);
    // Three sounds and one music request share the missing name, yet one warning is expected: the
    // lookup remembers what it has reported across both kinds of call.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio.PlaySfx("sfx_nothing_here"));
    audio.PlayMusic("sfx_nothing_here");
    EXPECT_EQ(log.CountContaining("sfx_nothing_here"), 1);
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_TRUE(audio.PlayedSfx().empty());
}

TEST(SoundLookup, NamesThatCouldLeaveTheFolderAreRefused) {
    // Covers a step to the parent folder, an absolute path, both kinds of slash and a line break.
    // A fresh device and log per name make the expected count exactly one.
    for (const char* bad : {"../Audio/bgm_gameplay", "/etc/passwd", "a/b", "a\\b", "..", "x\n"}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        SilentAudioDevice audio;
        EXPECT_FALSE(audio.PlaySfx(bad));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    SilentAudioDevice audio;
    LogCapture log;
    EXPECT_FALSE(audio.PlaySfx(""));  // "no sound": skipped without a log
    EXPECT_TRUE(log.lines.empty());
}

TEST(SoundLookup, EverySoundTheGamePlaysHasAFile) {
    SoundLibrary library;
    // The name is added to the message, so a failing run lists every missing file at once.
    for (const auto& name : kGameSounds) EXPECT_TRUE(library.Resolve(name).has_value()) << name;
}

TEST(SdlAudioDevice, PlaysTheGameSoundsOnTheDummyDriver) {
    // SDL reads this variable when audio starts, so it must be set before the device is built.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.IsAvailable());
    audio.PlayMusic("bgm_gameplay", true, 2.0);
    EXPECT_EQ(audio.CurrentMusic(), "bgm_gameplay");
    for (const auto& name : kGameSounds) {
        // rfind with position 0 tests for a prefix. Music goes through PlayMusic above and is left
        // out of the effects.
        if (name.rfind("bgm_", 0) == 0) continue;
        EXPECT_TRUE(audio.PlaySfx(name, 0.5f)) << name;
    }
    audio.StopSfx("sfx_cleaning");
    audio.SetSfxMuted(true);
    EXPECT_FALSE(audio.PlaySfx("sfx_reward"));
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
    // The message part runs only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SdlAudioDevice, AnUnopenableAlsaDeviceKeepsAlsaOffTheTerminal) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    // Gives SDL's ALSA driver a device name that cannot be opened, so the failure comes from ALSA
    // itself and not from a missing driver.
    ScopedEnv device("AUDIODEV", "moorvale_no_such_pcm");
    LogCapture log;
    StderrCapture err;
    {
        // The inner block destroys the device before the text is read, so what it writes while
        // closing is captured too.
        SdlAudioDevice audio;
        EXPECT_FALSE(audio.IsAvailable());
        EXPECT_FALSE(audio.PlaySfx("sfx_reward"));
    }
    const std::string text = err.Text();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    EXPECT_EQ(log.CountContaining("No sound device: the game plays silent"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SdlAudioDevice, WithoutADeviceLogsOnceAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    SdlAudioDevice audio;
    audio.PlayMusic("bgm_gameplay", true, 1.0);
    EXPECT_FALSE(audio.PlaySfx("sfx_reward"));
    EXPECT_FALSE(audio.PlaySfx("sfx_reward"));
    EXPECT_FALSE(audio.IsAvailable());
    EXPECT_EQ(log.CountContaining("No sound device: the game plays silent"), 1);
    // The game still sees the music it asked for, and the switches it set.
    EXPECT_EQ(audio.CurrentMusic(), "bgm_gameplay");
    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.IsMusicMuted());
    audio.FadeOutMusic(1.0);
    // With no device the music ends at once, whereas the silent device keeps it until the fade
    // time has run out.
    EXPECT_EQ(audio.CurrentMusic(), "");
}
