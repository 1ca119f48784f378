#pragma once
// Boots the real game in this process, headless on the virtual clock, with a fresh store, a
// temporary data folder and a loopback service host answering the connectivity check.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "app/Session.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/net/InternetCheckUtil.h"
#include "game/startup/GameStartBehaviour.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/backend/APIManager.h"
#include "kit/core/seams/Seam.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/RunSummary.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/net/Connectivity.h"
#include "platform/net/LocalServiceHost.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"
#include "platform/ui/PointerScript.h"
#include "server/backend/BackendServices.h"

namespace PlayTest {

class BootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        App::Session::ResetAllForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
        _logId = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view msg) {
            if (level >= Platform::LogLevel::Warning) warnings.emplace_back(msg);
        });
        _dataDir = std::filesystem::temp_directory_path() /
                   ("moorvale-boot-" + std::to_string(::getpid()) + "-" + std::to_string(++_counter));
        std::filesystem::create_directories(_dataDir);
        Platform::Paths::SetDataDir(_dataDir);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        // Each boot saves under its own data folder.
        Platform::SaveFileSystem::SetShared(std::make_shared<Platform::SaveFileSystem>(_dataDir / "saves"));
        Platform::Connectivity::RegisterCheckRoute(host);
        ASSERT_TRUE(host.Start(0));
        UseCheckHost();
    }
    void TearDown() override {
        App::Session::ResetAllForTests();
        host.Stop();
        Platform::Debug::RemoveSink(_logId);
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
        // What the boot wired goes with it, so a later test starts from the stand-ins.
        Dask::Core::Seams::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    // The connectivity check answered by this fixture's host (a reset forgets the address).
    void UseCheckHost() { Platform::Connectivity::SetCheckUrl(Platform::Connectivity::CheckUrlFor(host)); }

    Game::GameStartBehaviour* Boot() {
        EXPECT_TRUE(Platform::SceneManager::LoadBuildSettings());
        EXPECT_TRUE(Platform::SceneManager::LoadScene("Boot").IsValid());
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        EXPECT_NE(start, nullptr);
        return start;
    }

    // Runs frames until the predicate holds; the loopback check needs a little real time, so the
    // cap is in real seconds as well as in frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 5000, double maxRealSeconds = 20) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Platform::Application::Step();
            if (onFrame) onFrame();
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() >
                maxRealSeconds)
                break;
        }
        return done();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Platform::Application::Step();
            if (onFrame) onFrame();
        }
    }
    // Answers OK to the message boxes showing (the offline notice a boot shows without a backend),
    // one at a time, the given frames after each.
    void OkMessageBoxes(int framesAfterEach) {
        for (int i = 0; i < 5; ++i) {
            auto* box =
                dynamic_cast<Dask::UI::UIMessageBox*>(Dask::UI::UIManager::GetVisiblePopup("MessageBox"));
            if (!box) break;
            box->OnOKClick();
            RunFrames(framesAfterEach);
        }
    }
    bool HasWarning(std::string_view part) const {
        for (auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    Platform::LocalServiceHost host;
    std::vector<std::string> warnings;
    std::function<void()> onFrame;

private:
    std::filesystem::path _dataDir;
    int _logId = 0;
    static inline int _counter = 0;
};

// What one run of the app on the embedded backend leaves behind, cleared for the next run; the
// device store and the saves stay.
inline void EndBackendRun() {
    Platform::PlayerPrefs::Save();
    App::Session::ResetAllForTests(App::Session::Keep::DeviceData);
}

// The real game played from the Boot scene on the embedded backend, one run at a time, with a
// touch of the screen as a player gives it.
class BackendPlayFixture : public BootFixture {
protected:
    void TearDown() override {
        EndRun();
        BootFixture::TearDown();
    }
    // One run of the app: the device store and the saves persist between runs.
    bool Playing() {
        UseCheckHost();
        App::WireGameAndServer();
        if (!Server::Backend::BackendServices::Start()) return false;
        _running = true;
        auto* start = Boot();
        return start && RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; });
    }
    void EndRun() {
        if (!_running) return;
        _running = false;
        EndBackendRun();
    }
    void TapAt(Platform::Vector2 p) {
        Platform::Input::FeedFingerDown(1, p);
        RunFrames(2);
        Platform::Input::FeedFingerUp(1, p);
        RunFrames(1);
    }

private:
    bool _running = false;
};

}  // namespace PlayTest
