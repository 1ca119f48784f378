/*
 * Drives AudioManager through a SilentAudioDevice that records calls, so each test can compare
 * what was asked of the manager with what reached the device. Time moves only as the tests step
 * it: they set the length of a headless frame and run a number of frames, which makes fades,
 * lowered volumes and the sweep of idle sources exact. The device, the stored preferences and the
 * frame step are static state shared by the tests, so the fixtures replace them before each test
 * and put them back afterwards. A manager must be created after the device and the stored switches
 * are in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/audio/AudioDataManager.h"
#include "kit/audio/AudioManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Audio::AudioManager;
using Platform::AudioCallKind;
using Platform::SilentAudioDevice;

namespace {

// Base for the tests here: each one gets an empty preference store and its own recording device,
// and creates its manager when its preferences are ready.
class AudioManagerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        // The engine fixture comes up first and goes down last, because the manager lives on a
        // GameObject.
        EngineFixture::SetUp();
        AudioManager::ResetForTests();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        // The path is empty and sound files are not required, so sounds play by name without
        // anything on disk.
        device = std::make_shared<SilentAudioDevice>(std::filesystem::path{}, /*requireSoundFiles=*/false);
        // The device has to be set before Create, since some sounds already play when the manager
        // is created.
        AudioManager::SetDevice(device);
    }
    void TearDown() override {
        AudioManager::SetDevice(nullptr);
        AudioManager::ResetForTests();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        EngineFixture::TearDown();
    }
    // The switches are read during this call: tests check the mute state straight after it without
    // running a frame. Preferences written later would not be picked up here.
    static AudioManager* Create() {
        return Platform::GameObject::Create("audio")->AddComponent<AudioManager>();
    }

    std::shared_ptr<SilentAudioDevice> device;
};

TEST_F(AudioManagerTest, FadeInLoopsTheMusicAndEffectsPlayOnceThroughTheDevice) {
    auto* audio = Create();
    audio->FadeIn("bgm_gameplay", 2.0f);
    audio->PlaySFX("sfx_moneyfly");
    audio->PlaySFX("");  // "no sound": nothing reaches the device
    audio->PlaySFX("sfx_moneyfly");

    auto music = device->CallsOf(AudioCallKind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "bgm_gameplay");
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(music[0].value, 0.0) << "the manager fades, not the device";
    EXPECT_EQ(device->PlayedSfx(), (std::vector<std::string>{"sfx_moneyfly", "sfx_moneyfly"}));
    // Played lists the requests, not the results: the empty name appears as "sfx:" although the
    // device got nothing. The fade time is printed with six decimals, so 2.0f becomes 2.000000.
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"fade:bgm_gameplay:2.000000", "sfx:sfx_moneyfly",
                                                         "sfx:", "sfx:sfx_moneyfly"}));
}

// Runs the manager at ten frames per second, so a one-second fade moves the volume by 0.1 a frame
// and each expected value can be counted in frames.
class AudioFades : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        Platform::Application::SetHeadlessFrameStep(0.1);
        Frames(1);  // frame times are the step's from here
    }
    void TearDown() override {
        // The step belongs to the application and outlives the test, so it goes back to 1/60 for
        // the tests that follow.
        Platform::Application::SetHeadlessFrameStep(1.0 / 60);
        AudioManagerTest::TearDown();
    }
    double Volume() const { return device->AudibleMusicVolume(); }
};

TEST_F(AudioFades, AFadeInRisesFrameByFrameToTheVolumeAndHoldsItsSlotForItsDurationMore) {
    auto* audio = Create();
    // A ceiling below 1 tells the two possible speeds apart. The rise goes by 1.0 per second
    // whatever the sound's volume, so the first step gives 0.1 and not 0.045, and 0.45 is reached
    // in the fifth step, well before the second is over.
    audio->GetAudioData("bgm_gameplay")->volume = 0.45f;
    audio->FadeIn("bgm_gameplay", 1.0f);
    EXPECT_EQ(device->CurrentMusic(), "bgm_gameplay");
    EXPECT_NEAR(Volume(), 0.1, 1e-6) << "a full range per second, one frame's worth at once";
    Frames(2);
    EXPECT_NEAR(Volume(), 0.3, 1e-6);
    Frames(3);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.45f) << "it stops at the sound's volume, never above";

    // Still within the second after the rise: a second fade-in starts its music at once.
    audio->FadeIn("Curtain", 1.0f);
    EXPECT_EQ(device->CurrentMusic(), "Curtain");
    EXPECT_NEAR(Volume(), 1.0, 1e-6);
    // The same music asked again while it plays is left alone.
    audio->FadeIn("Curtain", 1.0f);
    EXPECT_EQ(device->CallsOf(AudioCallKind::PlayMusic).size(), 2u);

    // The rise ends about half a second in and the slot stays taken for one second more. With the
    // five frames before, these twelve bring the time to 1.7 seconds, past that point.
    Frames(12);  // the first fade's slot is free again: the next one fades
    audio->FadeIn("bgm_gameplay", 1.0f);
    EXPECT_EQ(device->CurrentMusic(), "bgm_gameplay");
    EXPECT_NEAR(Volume(), 0.1, 1e-6);

    // Muting during the rise wins and holds; switching music on again gives the full volume.
    audio->MuteMusic(true);
    // Five frames would have carried the rise to 0.45, so a volume of zero here shows that the
    // fade no longer writes to the device.
    Frames(5);
    EXPECT_EQ(device->MusicVolume(), 0.0f);
    audio->MuteMusic(false);
    Frames(2);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.45f);
}

TEST_F(AudioFades, AFadeOutLowersToSilenceOverItsDurationThenStopsTheMusic) {
    auto* audio = Create();
    audio->PlayMusic("bgm_gameplay");
    audio->FadeOut("bgm_gameplay", 1.0f);
    EXPECT_NEAR(Volume(), 0.9, 1e-6);
    Frames(4);
    EXPECT_NEAR(Volume(), 0.5, 1e-6);
    // Silence is reached after five of these seven frames; the other two let the stop take effect.
    Frames(7);
    EXPECT_EQ(device->CurrentMusic(), "") << "stopped at silence";
    EXPECT_EQ(audio->ListIsPlayingMusic(), (std::vector<std::string>{"bgm_gameplay"})) << "yet still listed";
    EXPECT_FLOAT_EQ(audio->GetAudioData("bgm_gameplay")->source.Get()->volume(), 1.0f)
        << "its next start is heard";

    // A second fade-out while the first holds its slot stops its music at once.
    audio->PlayMusic("Curtain");
    // Only 1.1 seconds have passed since the first fade-out began, and its slot is held beyond the
    // fade itself. Unlike a fade that runs to its end, this immediate stop also takes the music
    // off the playing list.
    audio->FadeOut("Curtain", 1.0f);
    EXPECT_EQ(device->CurrentMusic(), "");
    EXPECT_EQ(audio->ListIsPlayingMusic(), (std::vector<std::string>{"bgm_gameplay"}));

    // A manager switched off mid-fade frees the slot with its routine.
    audio->PlayMusic("Curtain");
    // Brings the time since the first fade-out to 2.3 seconds, so the slot is free and the next
    // call really fades.
    Frames(12);
    audio->FadeOut("Curtain", 1.0f);
    // Switching the object off ends the routine that would have released the slot. If the slot
    // stayed taken, the fade-out below would stop the music at once and the volume would be 0
    // instead of 0.9.
    audio->gameObject()->SetActive(false);
    audio->gameObject()->SetActive(true);
    audio->PlayMusic("bgm_gameplay");
    audio->FadeOut("bgm_gameplay", 1.0f);
    EXPECT_NEAR(Volume(), 0.9, 1e-6) << "fades, not stopped as a second fade-out";
}

TEST_F(AudioManagerTest, StoredSwitchesAreReadAtStart) {
    // An empty optional means the key is not written at all, which is a different case from a
    // stored 0. Both leave the sound on.
    struct Case {
        std::optional<int> music, sfx;
        bool musicMuted, sfxMuted;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {1, 1, true, true},
        {2, 0, false, false},  // only 1 means off
        {0, 1, false, true},
        {1, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.music.value_or(-1)) + "/" + std::to_string(c.sfx.value_or(-1)));
        // The framework runs SetUp once per test, so each case renews the fixture by hand. The new
        // store matters: a key written by one case would otherwise still be there for a case that
        // leaves it out.
        TearDown();
        SetUp();
        if (c.music) Platform::PlayerPrefs::SetInt("Dask_MuteMusic", *c.music);
        if (c.sfx) Platform::PlayerPrefs::SetInt("Dask_MuteSFX", *c.sfx);
        auto* audio = Create();
        EXPECT_EQ(audio->IsMuteMusic(), c.musicMuted);
        EXPECT_EQ(audio->IsMuteSfx(), c.sfxMuted);
        EXPECT_EQ(device->IsMusicMuted(), c.musicMuted);
        EXPECT_EQ(device->IsSfxMuted(), c.sfxMuted);

        audio->FadeIn("bgm_gameplay", 0.0f);
        audio->PlaySFX("sfx_reward");
        // Muted music still runs silently; muted effects are not even sent to the device.
        EXPECT_EQ(device->CurrentMusic(), "bgm_gameplay");
        // Comparing two truth values checks both directions: silent when muted, and audible when
        // not.
        EXPECT_EQ(device->AudibleMusicVolume() == 0.0, c.musicMuted);
        EXPECT_EQ(device->CallsOf(AudioCallKind::PlaySfx).size(), c.sfxMuted ? 0u : 1u);
    }
}

TEST_F(AudioManagerTest, SwitchingSoundOnAndOffIsStoredAndHeard) {
    Platform::PlayerPrefs::SetInt("Dask_MuteMusic", 1);
    auto* audio = Create();
    audio->FadeIn("bgm_gameplay", 0.0f);
    EXPECT_EQ(device->AudibleMusicVolume(), 0.0);

    audio->MuteMusic(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("Dask_MuteMusic", -1), 0);
    EXPECT_GT(device->AudibleMusicVolume(), 0.0) << "the music picks up where it is";

    audio->MuteSfx(true);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("Dask_MuteSFX", -1), 1);
    audio->PlaySFX("sfx_reward");
    EXPECT_TRUE(device->PlayedSfx().empty());
}

TEST_F(AudioManagerTest, WithoutADeviceSetSoundGoesToASilentOne) {
    // Undoes the device set in SetUp, so the manager has to find one of its own.
    AudioManager::SetDevice(nullptr);
    auto* audio = Create();
    audio->FadeIn("bgm_gameplay", 2.0f);
    audio->PlaySFX("sfx_reward");
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&AudioManager::Device()), nullptr);
    EXPECT_EQ(audio->Played().size(), 2u);
}

}  // namespace

namespace {

// Keeps the plain fixture, so these tests choose their own frame step and must set it back to 1/60
// themselves.
class AudioRules : public AudioManagerTest {};

TEST_F(AudioRules, MutingWinsOverFadesAndLoweredVolumes) {
    auto* audio = Create();
    audio->MuteMusic(true);
    audio->FadeIn("bgm_gameplay", 2.0f);
    // Moves the clock past the two-second fade, to a point where unmuted music would be at its
    // full volume.
    Platform::Clock::SetVirtual(3.0);
    EXPECT_EQ(device->AudibleMusicVolume(), 0.0) << "a fade never lifts muted music";
    audio->LowerVolume("bgm_gameplay", 0.5f);
    EXPECT_TRUE(audio->IsLowered());
    Platform::Application::SetHeadlessFrameStep(0.1);
    // Ten frames of 0.1 make one second, longer than the 0.5 asked for, so the lowering has run
    // out.
    Frames(10);
    EXPECT_FALSE(audio->IsLowered());
    EXPECT_EQ(device->AudibleMusicVolume(), 0.0) << "the lowering ends without unmuting";
    audio->MuteMusic(false);
    EXPECT_NEAR(device->AudibleMusicVolume(), 1.0, 1e-6);

    // Lowered while audible: a third, then the configured volume again; a second lowering waits.
    audio->LowerVolume("bgm_gameplay", 0.5f);
    // The five-second request must not extend the first one. After one second the volume is back
    // at 1, which it could not be if this call had taken over.
    audio->LowerVolume("bgm_gameplay", 5.0f);
    EXPECT_NEAR(device->AudibleMusicVolume(), 1.0 / 3.0, 1e-6);
    Frames(10);
    EXPECT_NEAR(device->AudibleMusicVolume(), 1.0, 1e-6);
    Platform::Application::SetHeadlessFrameStep(1.0 / 60);
}

TEST_F(AudioRules, PausedMusicKeepsItsPlaceAndComesBack) {
    auto* audio = Create();
    audio->PlayMusic("bgm_gameplay");
    audio->PlayMusic("bgm_gameplay");  // already playing: not started twice
    EXPECT_EQ(device->CallsOf(AudioCallKind::PlayMusic).size(), 1u);
    EXPECT_TRUE(audio->IsMusicPlaying("bgm_gameplay"));
    audio->PauseMusic("bgm_gameplay");
    EXPECT_FALSE(audio->IsMusicPlaying("bgm_gameplay"));
    EXPECT_EQ(device->AudibleMusicVolume(), 0.0);
    Platform::Application::SetHeadlessFrameStep(1.0);
    // Seven one-second frames. A paused source makes no sound either, so the sweep must tell it
    // from a stopped one; if it were removed, the music could not resume without a second
    // PlayMusic call.
    Frames(7);  // past the idle-source sweep
    Platform::Application::SetHeadlessFrameStep(1.0 / 60);
    audio->UnPauseMusic("bgm_gameplay");
    EXPECT_TRUE(audio->IsMusicPlaying("bgm_gameplay"));
    EXPECT_EQ(device->CallsOf(AudioCallKind::PlayMusic).size(), 1u) << "resumed, not restarted";
    EXPECT_GT(device->AudibleMusicVolume(), 0.0);
    audio->StopMusic("bgm_gameplay");
    EXPECT_TRUE(audio->ListIsPlayingMusic().empty());
    EXPECT_FALSE(audio->IsMuteAudio(AudioManager::AudioType::SFX));
    audio->MuteSfx(true);
    EXPECT_TRUE(audio->IsMuteAudio(AudioManager::AudioType::SFX));
}

}  // namespace

namespace {

TEST_F(AudioManagerTest, EverySoundGoesThroughTheSoundTable) {
    EngineTest::LogCapture log;
    auto* audio = Create();
    // The table names the tap "sfx_tap"; names are exact, so "sfx_Tap" is not a sound.
    audio->PlaySFX("sfx_tap");
    audio->PlaySFX("sfx_Tap");
    audio->PlaySFX("sfx_Tap");
    audio->PlayMusic("no_such_music");
    audio->FadeIn("no_such_music", 1.0f);
    EXPECT_EQ(device->PlayedSfx(), (std::vector<std::string>{"sfx_tap"}));
    EXPECT_TRUE(device->CallsOf(AudioCallKind::PlayMusic).empty());
    int named = 0;
    // Each matching line adds one. The name was played twice, so a total of 1 shows that the
    // second attempt was not logged again.
    for (const auto& e : log.errors) named += e.find("'sfx_Tap'") != std::string::npos;
    EXPECT_EQ(named, 1) << "an unknown sound is named in the log once";
    EXPECT_TRUE(log.Contains("'no_such_music'"));
}

}  // namespace

namespace {

using Platform::AudioSource;

TEST_F(AudioManagerTest, EachSoundHasOneSourceReusedUntilTheSweepFindsItStopped) {
    Platform::Application::SetHeadlessFrameStep(0.25);
    // Eight seconds lies between the two checks below: 22 frames of 0.25 make 5.5 seconds, when
    // the sound still runs, and 44 make 11 seconds, when it has ended.
    device->SetSoundSeconds("sfx_reward", 8.0);
    auto* audio = Create();
    auto sources = [audio] { return audio->gameObject()->GetComponents<AudioSource>().size(); };
    // Creation may already add sources, so the later counts are taken relative to this number.
    const size_t atStart = sources();  // the sounds that play on creation
    audio->PlaySFX("sfx_reward");
    audio->PlaySFX("sfx_reward");
    audio->PlaySFX("sfx_moneyfly");
    EXPECT_EQ(sources(), atStart + 2) << "one source per sound; one-shots on it overlap";
    EXPECT_EQ(device->PlayedSfx().size(), 3u);
    auto* reward = audio->GetAudioData("sfx_reward")->source.Get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->clip, "sfx_reward");

    Frames(22);  // past the first sweep: the moneyfly source is idle, the reward still sounds
    EXPECT_EQ(audio->GetAudioData("sfx_moneyfly")->source.Get(), nullptr);
    // The pointer must be the same one, which rules out a source that was removed and made again.
    EXPECT_EQ(audio->GetAudioData("sfx_reward")->source.Get(), reward);
    Frames(22);
    EXPECT_EQ(audio->GetAudioData("sfx_reward")->source.Get(), nullptr) << "stopped by then: swept";
    EXPECT_EQ(sources(), atStart);

    // The next play makes a new source, and the sound is heard again.
    audio->PlaySFX("sfx_moneyfly");
    EXPECT_NE(audio->GetAudioData("sfx_moneyfly")->source.Get(), nullptr);
    EXPECT_EQ(device->PlayedSfx().size(), 4u);
    Platform::Application::SetHeadlessFrameStep(1.0 / 60);
}

// The clip already on the source decides what is heard. Asking for sfx_reward on a source that
// holds sfx_moneyfly plays sfx_moneyfly again, which is why that name is recorded twice. An
// unknown name, a null source, an empty name and muted effects all add nothing.
TEST_F(AudioManagerTest, ACallersSourceIsSetUpFromTheSoundOnlyWhenItHasNoClip) {
    auto* audio = Create();
    auto* world = Platform::GameObject::Create("cash pile")->AddComponent<AudioSource>();
    audio->PlaySoundFromSource("sfx_moneyfly", world, false);
    EXPECT_EQ(world->clip, "sfx_moneyfly");
    EXPECT_EQ(world->rolloffMode, Platform::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(world->maxDistance, 50);
    EXPECT_EQ(device->PlayedSfx(), (std::vector<std::string>{"sfx_moneyfly"}));

    // A source with a clip keeps it, changed sound or not; an unknown name with the change flag
    // plays nothing.
    audio->PlaySoundFromSource("sfx_reward", world, true);
    audio->PlaySoundFromSource("no_such_sound", world, true);
    audio->PlaySoundFromSource("sfx_reward", nullptr, false);
    audio->PlaySoundFromSource("", world, false);
    EXPECT_EQ(device->PlayedSfx(), (std::vector<std::string>{"sfx_moneyfly", "sfx_moneyfly"}));
    audio->MuteSfx(true);
    audio->PlaySoundFromSource("sfx_moneyfly", world, false);
    EXPECT_EQ(device->PlayedSfx().size(), 2u);
}

}  // namespace
