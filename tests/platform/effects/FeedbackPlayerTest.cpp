// A feedback player runs its effects over time from one Play, each after its delay, and leaves every
// moved transform at rest when it ends, is played again, or goes away with its level mid-run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/HapticsDevice.h"
#include "platform/tween/TweenShortcuts.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {

// Refs point to ids: 3 is the moved object, 5 the particle system. Meshes rests at (1, 0, 2), so a
// return to rest cannot be mistaken for a reset to zero. The particle system neither starts by
// itself nor loops, so particles seen later come from the effect.
const char* kStation = R"({"root": {"name": "Station", "id": 1,
  "components": [{"type": "FeedbackPlayer", "id": 2, "fields": {"_effects": [
    {"kind": "ScalePunch", "target": {"ref": 3}, "amount": [0.3, 0.3, 0.3], "duration": 0.4},
    {"kind": "PositionShake", "target": {"ref": 3}, "amount": [0.2, 0, 0.2], "duration": 0.3, "delay": 0.1},
    {"kind": "Haptic", "intensity": 0.8, "duration": 0.05},
    {"kind": "Particles", "particles": {"ref": 5}, "count": 12, "delay": 0.2},
    {"kind": "Sound", "sound": "sfx_unlock", "delay": 0.5}]}}],
  "children": [
    {"name": "Meshes", "id": 3, "position": [1, 0, 2]},
    {"name": "Sparkle", "id": 4, "components": [{"type": "ParticleSystem", "id": 5,
      "fields": {"_playOnAwake": false, "_looping": false}}]}]}})";

// Gives the player a haptics device and a sound output that record instead of act, so a test can
// read what was sent and when.
class FeedbackPlayerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        haptics = std::make_shared<RecordingHapticsDevice>(true);
        Haptics::SetDevice(haptics);
        audio = std::make_shared<SilentAudioDevice>();
        FeedbackPlayer::SetSoundOutput(audio);
    }
    void TearDown() override {
        // Both outputs are set on the class, so without this the next test would still send to the
        // devices of this one.
        FeedbackPlayer::SetSoundOutput({});
        Haptics::SetDevice(nullptr);
        EngineFixture::TearDown();
    }
    // Builds a new station from the JSON. The tests that call it destroy it themselves at their
    // end.
    GameObject* Station() {
        auto tpl = Template::FromJson(nlohmann::json::parse(kStation), "station");
        EXPECT_TRUE(tpl);
        return Object::Instantiate(*tpl, nullptr);
    }
    // Frames until `seconds` of unscaled time have passed since `from`.
    static void RunUntil(float from, float seconds) {
        while (Time::unscaledTime() - from < seconds) Application::Step();
    }
    // Reads the recorded calls, not the list of accepted sounds, so a sound counts as sent even if
    // the device refused it.
    std::vector<std::string> SoundsSent() const {
        std::vector<std::string> names;
        for (auto& call : audio->CallsOf(AudioCallKind::PlaySfx)) names.push_back(call.name);
        return names;
    }
    std::shared_ptr<RecordingHapticsDevice> haptics;
    std::shared_ptr<SilentAudioDevice> audio;
};

TEST_F(FeedbackPlayerTest, ContentEffectsRunEachAfterItsDelayAndEndAtRest) {
    GameObject* station = Station();
    auto* player = station->GetComponent<FeedbackPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Effects().size(), 5u);
    Transform* meshes = station->transform()->Find("Meshes");
    auto* sparkle = station->transform()->Find("Sparkle")->gameObject()->GetComponent<ParticleSystem>();
    // The longest delay plus duration decides. Punch and shake both end at 0.4 (0 + 0.4 and 0.1 +
    // 0.3), so the sound at 0.5 comes last.
    EXPECT_FLOAT_EQ(player->TotalDuration(), 0.5f);

    const float start = Time::unscaledTime();
    player->Play();
    // Effects without a delay start inside the call.
    ASSERT_EQ(player->Played().size(), 2u);
    EXPECT_EQ(player->Played()[0].kind, FeedbackKind::ScalePunch);
    EXPECT_EQ(player->Played()[0].what, "Meshes");
    EXPECT_EQ(player->Played()[1].kind, FeedbackKind::Haptic);
    // Intensity 0.8 with two decimals, then 0.05 s as 50 milliseconds.
    EXPECT_EQ(haptics->Log(), (std::vector<std::string>{"play:0.80:50"}));
    EXPECT_TRUE(player->IsPlaying());

    // Punch and shake swing around rest, so a single frame may show no change. The flags remember
    // whether any frame did.
    bool swelled = false, moved = false;
    // Stops after both movements have ended at 0.4 but before the sound at 0.5, so the absence of
    // a sound means something.
    while (Time::unscaledTime() - start < 0.45f) {
        Application::Step();
        swelled |= meshes->localScale().x > 1.05f;
        moved |= meshes->localPosition() != Vector3(1, 0, 2);
    }
    EXPECT_TRUE(swelled);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(SoundsSent().empty()) << "the sound waits for its half second";
    RunUntil(start, 0.6f);

    struct Want {
        FeedbackKind kind;
        std::string what;
        float delay;
    };
    // Listed in order of start, not as in the content: the haptic comes third there but has no
    // delay, so it goes ahead of the shake. It has no target, hence the empty name.
    const std::vector<Want> want = {{FeedbackKind::ScalePunch, "Meshes", 0},
                                    {FeedbackKind::Haptic, "", 0},
                                    {FeedbackKind::PositionShake, "Meshes", 0.1f},
                                    {FeedbackKind::Particles, "Sparkle", 0.2f},
                                    {FeedbackKind::Sound, "sfx_unlock", 0.5f}};
    ASSERT_EQ(player->Played().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& got = player->Played()[i];
        EXPECT_EQ(got.kind, want[i].kind) << i;
        EXPECT_EQ(got.what, want[i].what) << i;
        // Started on the first frame at or after its delay.
        EXPECT_GE(got.at + 1e-4f, want[i].delay) << i;
        // Allows 0.05 s, three frames at 60 fps, as an effect can start only on a frame.
        EXPECT_LT(got.at, want[i].delay + 0.05f) << i;
    }
    EXPECT_EQ(SoundsSent(), (std::vector<std::string>{"sfx_unlock"}));
    EXPECT_GT(sparkle->particleCount(), 0);
    // The run is over while particles are still alive: it lasts until the final effect has started
    // or ended, not until the particles fade.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(meshes->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(meshes->localPosition(), Vector3(1, 0, 2));
    Object::DestroyImmediate(station);
}

TEST_F(FeedbackPlayerTest, PlayingAgainMidRunStartsFromRestAndDropsTheOldWaits) {
    GameObject* station = Station();
    auto* player = station->GetComponent<FeedbackPlayer>();
    Transform* meshes = station->transform()->Find("Meshes");
    player->Play();
    // At 0.15 s the punch is under way, the shake has run for 0.05 s, and particles and sound are
    // still waiting.
    RunUntil(Time::unscaledTime(), 0.15f);
    ASSERT_NE(meshes->localScale(), Vector3(1, 1, 1));
    // The rest values must be restored inside this call. If the new punch took the swollen scale
    // as its rest, the object would end up larger after every repeat.
    player->Play();
    // Back at rest before the new punch takes it anew: repeated plays never drift the scale.
    EXPECT_EQ(meshes->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(meshes->localPosition(), Vector3(1, 0, 2));
    // Long enough for both sounds to show: the first run's would fall due 0.35 s into the second,
    // the second's own at 0.5 s. Two entries would mean the old wait survived.
    RunUntil(Time::unscaledTime(), 0.7f);
    EXPECT_EQ(player->Plays(), 2);
    // The first run's sound never came: it was still waiting when the second began.
    EXPECT_EQ(SoundsSent(), (std::vector<std::string>{"sfx_unlock"}));
    EXPECT_EQ(meshes->localScale(), Vector3(1, 1, 1));
    Object::DestroyImmediate(station);
}

TEST_F(FeedbackPlayerTest, AnUnloadedLevelEndsTheRunAndLeavesOutsideTargetsAtRest) {
    // The player lives in the level; what it shakes lives on (the camera rig, say).
    GameObject* rig = GameObject::Create("Rig");
    // Keeps the rig out of the level's unloading, so its position can be checked afterwards.
    Object::DontDestroyOnLoad(rig);
    rig->transform()->SetLocalPosition({0, 5, 0});
    Scene level = SceneManager::CreateScene("Level");
    // New objects go into the active scene, so this must come before the player's object is
    // created.
    SceneManager::SetActiveScene(level);
    GameObject* fx = GameObject::Create("Fx");
    auto* player = fx->AddComponent<FeedbackPlayer>();
    FeedbackEffect shake;
    shake.kind = FeedbackKind::PositionShake;
    shake.target = rig->transform();
    shake.amount = {1, 1, 1};
    shake.duration = 1.0f;
    FeedbackEffect sound;
    sound.kind = FeedbackKind::Sound;
    sound.sound = "sfx_late";
    sound.delay = 0.5f;
    player->SetEffects({shake, sound});
    player->Play();
    // About 0.17 s: inside the one-second shake and well before the sound at 0.5 s.
    Frames(10);
    ASSERT_NE(rig->transform()->localPosition(), Vector3(0, 5, 0));

    SceneManager::UnloadSceneAsync(level);
    Frames(3);
    // Not a frame more of shaking than the unload took, and at rest at once.
    EXPECT_FALSE(Tweening::IsTweening(rig->transform()));
    // The rig has outlived the player that moved it, so the player has to put it back as it goes;
    // no later run would do so.
    EXPECT_EQ(rig->transform()->localPosition(), Vector3(0, 5, 0));
    // Runs well past the moment the sound was due, so a wait that survived the unload would show
    // up.
    RunUntil(Time::unscaledTime(), 1.0f);
    EXPECT_TRUE(SoundsSent().empty());
    // Only the rig is left to destroy; the player's object went with the level.
    Object::DestroyImmediate(rig);
}

}  // namespace
