/*
 * Checks the sound table that AudioDataManager loads against the code that names sounds. One test
 * looks up the names used by the framework and goes through every row, passing each clip to
 * SoundLibrary to see that it resolves. The other starts from the AudioName values and asks the
 * table for each name. The table is one shared instance, so each test resets it before loading and
 * again at its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/audio/AudioDataManager.h"
#include "kit/audio/AudioName.h"
#include "kit/ui/UITabButton.h"
#include "platform/audio/SoundLibrary.h"

using Game::Audio::AudioDataManager;

namespace {

TEST(AudioDatabase, ShippedTableHoldsEverySoundTheFrameworkNamesWithItsFile) {
    AudioDataManager::ResetForTests();
    const AudioDataManager* table = AudioDataManager::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, AudioDataManager::Instance()) << "loaded once";
    for (const std::string name : {"TapButton", "PopupShow", Game::UI::UITabButton::DEFAULT_SOUND}) {
        auto sound = table->GetAudioData(name);
        ASSERT_TRUE(sound.has_value()) << name;
        EXPECT_TRUE(Platform::SoundLibrary().Resolve(sound->audioClip).has_value()) << name;
    }
    EXPECT_FALSE(table->GetAudioData("sfx_Tap").has_value()) << "names are compared case by case";

    auto music = table->GetAudioData("bgm_gameplay");
    ASSERT_TRUE(music.has_value());
    EXPECT_EQ(music->type, Game::Audio::AudioManager::AudioType::BGM);
    EXPECT_TRUE(music->isLooping);
    EXPECT_FLOAT_EQ(music->volume, 1);
    EXPECT_EQ(music->priority, 128);

    std::set<std::string> names;
    Platform::SoundLibrary library;
    for (const auto& sound : table->AllSounds()) {
        EXPECT_TRUE(names.insert(sound.audioName).second) << "listed twice: " << sound.audioName;
        EXPECT_TRUE(library.Resolve(sound.audioClip).has_value()) << sound.audioName;
    }
    AudioDataManager::ResetForTests();
}

TEST(AudioDatabase, EveryNamedSoundAndTheFiveAmbientOnesAreInTheTable) {
    AudioDataManager::ResetForTests();
    const AudioDataManager* table = AudioDataManager::Instance();
    ASSERT_NE(table, nullptr);
    int members = 0;
    // Values without a name give empty text and are skipped, so the enum may have gaps as long as
    // its values stay below 300.
    for (int v = 0; v < 300; ++v) {
        const std::string name = Game::Audio::AudioNameText(static_cast<Game::Audio::AudioName>(v));
        if (name.empty()) continue;
        ++members;
        EXPECT_EQ(Game::Audio::AudioNameFromText(name), static_cast<Game::Audio::AudioName>(v));
        if (name == "sfx_cat_meow_") continue;  // a prefix, not a sound
        EXPECT_TRUE(table->GetAudioData(name).has_value()) << name;
    }
    // The count includes the bare prefix, so 35 names are looked up directly and the five numbered
    // meows come on top. Adding or removing an AudioName value means changing this number.
    EXPECT_EQ(members, 36);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(table->GetAudioData("sfx_cat_meow_" + std::to_string(i)).has_value()) << i;
    AudioDataManager::ResetForTests();
}

}  // namespace
