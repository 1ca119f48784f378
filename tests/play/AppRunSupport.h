#pragma once
// The executable's headless run, in this process: the same services, store, seed, clock and
// lockstep as `moorvale --headless`, so that touches fed here at a frame are the touches a script
// replays at that frame there. Frames are stepped by the test; its own per-frame code runs as a
// main-thread poller, where the executable's script player feeds its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppWiring.h"
#include "kit/audio/AudioManager.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/BackendServices.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/SyncManchine.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Lockstep.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/NullRenderer.h"
#include "platform/services/HapticsDevice.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerScript.h"
#include "tests/play/BootSupport.h"

namespace PlayTest {

class AppRunFixture : public BootFixture {
protected:
    void TearDown() override {
        EndApp();
        BootFixture::TearDown();
    }

    // Starts the game as the executable does, up to the point where it starts its input script.
    Game::GameStartBehaviour* StartApp(unsigned seed) {
        if (auto store = Platform::SqliteKeyValueStore::Open())
            Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(std::move(store)));
        Platform::Application::SetBackend(std::make_unique<Platform::NullRenderer>());
        Platform::Clock::UseVirtual(true);
        Platform::Lockstep::Enable();
        Platform::Lockstep::AddSettler([] { Platform::SaveFileSystem::Shared().Flush(); });
        Game::Audio::AudioManager::SetDevice(std::make_shared<Platform::SilentAudioDevice>());
        Platform::Haptics::SetDevice(std::make_shared<Platform::RecordingHapticsDevice>());
        Platform::Random::InitState(static_cast<int>(seed));
        Platform::Time::Reset();
        App::WireGameAndServer();
        if (!Brisko::PlayFabAPI::BackendServices::Start()) ADD_FAILURE() << "the function host did not start";
        _signIn = App::StartSignIn();
        _running = true;
        Platform::SceneManager::LoadBuildSettings();
        Platform::RunSummary::Set("state", "none");
        EXPECT_TRUE(Platform::SceneManager::LoadScene("Boot").IsValid());
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        EXPECT_NE(start, nullptr);
        Platform::UI::InputModule::Install();
        return start;
    }
    // Runs a per-frame routine where the executable plays its script (none: stop it).
    void SetPoller(std::function<void()> poll) {
        if (_poller) Platform::MainThread::RemovePoller(_poller);
        _poller = poll ? Platform::MainThread::AddPoller(std::move(poll)) : 0;
    }
    void EndApp() {
        if (!_running) return;
        _running = false;
        SetPoller({});
        Platform::UI::PointerScript::Stop();
        Platform::PlayerPrefs::Save();
        Platform::Async::TaskScheduler::CancelAll();
        Platform::Application::ResetForTests();
        Platform::UI::InputModule::Uninstall();
        _signIn.reset();
        Brisko::PlayFabAPI::BackendServices::Stop();
        Brisko::PlayFabAPI::APIManager::ResetForTests();
        Brisko::LocalPlayerData::SyncManchine::ResetForTests();
        Brisko::LocalPlayerData::LocalPlayerData::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();
        Game::Audio::AudioManager::SetDevice(nullptr);
        Platform::Haptics::SetDevice(nullptr);
        Platform::Application::SetBackend(nullptr);
    }

private:
    std::unique_ptr<App::SignInWiring> _signIn;
    int _poller = 0;
    bool _running = false;
};

}  // namespace PlayTest
