// Start-up signs the device in against the embedded backend; a second run on the same data
// folder is the same player with the same progress.
#include <gtest/gtest.h>

#include "app/AppWiring.h"
#include "game/account/PlayerDataManager.h"
#include "game/core/level/GameManager.h"
#include "kit/backend/APIManager.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "server/backend/BackendServices.h"
#include "tests/play/BootSupport.h"

using namespace PlayTest;
using Brisko::PlayFabAPI::APIManager;
using Game::States::GamePlayState;
using Server::Backend::BackendServices;

namespace {

class SignInAtStart : public BootFixture {
protected:
    void TearDown() override {
        EndRun();
        BootFixture::TearDown();
    }
    // One run of the app on the data folder: the device store and saves persist between runs.
    void StartRun() {
        Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(
            Platform::SqliteKeyValueStore::Open(Platform::Paths::DataDir() / "prefs.db")));
        Platform::SaveFileSystem::SetShared(
            std::make_shared<Platform::SaveFileSystem>(Platform::Paths::DataDir() / "saves"));
        UseCheckHost();
        App::WireGameAndServer();
        ASSERT_TRUE(BackendServices::Start());
        Platform::RunSummary::Clear();
        Boot();
    }
    void EndRun() {
        // The pause save; a quit would leave the singletons marked as quitting for the next run.
        if (auto* owner = Game::Account::PlayerDataManager::Instance()) owner->OnApplicationPause(true);
        for (int i = 0; i < 50; ++i) {
            Platform::SaveFileSystem::Shared().Flush();
            if (Platform::MainThread::Drain() == 0 && i > 2) break;
        }
        EndBackendRun();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    }
    bool SignedInAndPlaying() {
        return RunUntil(
            [] {
                return !Platform::RunSummary::Get("player").empty() && !GamePlayState::gameManager.expired();
            },
            8000, 40);
    }
};

}  // namespace

TEST_F(SignInAtStart, AFreshDeviceSignsInAndComesBackAsTheSamePlayer) {
    StartRun();
    ASSERT_TRUE(SignedInAndPlaying()) << "no sign-in at start-up";
    const std::string player = Platform::RunSummary::Get("player");
    EXPECT_EQ(player, APIManager::CurrentPlayFabId());
    EXPECT_NE(player, APIManager::SessionTicket()) << "the summary names the player, never the ticket";
    RunFrames(10);
    auto* model = GamePlayState::gameManager.lock()->Model;
    model->Gem = 321;
    model->Save();
    RunFrames(30);  // the one-second flush
    EndRun();

    StartRun();
    ASSERT_TRUE(SignedInAndPlaying()) << [this] {
        std::string all;
        for (auto& w : warnings) all += w + "\n";
        return all;
    }();
    EXPECT_EQ(Platform::RunSummary::Get("player"), player);
    EXPECT_EQ(GamePlayState::gameManager.lock()->Model->Gem, 321);
}
