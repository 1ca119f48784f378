// The session that owns a run's long-lived services: what it leaves behind when it stops, however
// it stops, and what the tests' one reset clears.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "kit/core/seams/Seam.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lockstep.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/net/Connectivity.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"
#include "server/backend/BackendServices.h"
#include "server/backend/FunctionHost.h"
#include "tests/platform/storage/StorageTestDir.h"

namespace {

using App::Session;
using Server::Backend::BackendServices;

// True when something accepts a connection on the loopback port.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

int PortOf(const std::string& baseUrl) {
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Session::ResetAllForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
        Platform::Paths::SetDataDir(_dir.path());
    }
    void TearDown() override {
        Session::ResetAllForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
    }

    // The ports a running session serves on: the function host and the local service host.
    struct Ports {
        int functions = 0;
        int services = 0;
    };
    static Ports Serving(const Session& session) {
        auto* host = BackendServices::Host();
        EXPECT_NE(host, nullptr);
        if (!host) return {};
        EXPECT_TRUE(host->IsRunning());
        Ports ports{PortOf(host->BaseUrl()), session.ServiceHost().Port()};
        EXPECT_TRUE(Accepts(ports.functions));
        EXPECT_TRUE(Accepts(ports.services));
        return ports;
    }
    static void ExpectAllStopped(const Ports& ports) {
        EXPECT_EQ(BackendServices::Host(), nullptr);
        EXPECT_EQ(BackendServices::Backend(), nullptr);
        EXPECT_FALSE(Accepts(ports.functions)) << "the function host's port still answers";
        EXPECT_FALSE(Accepts(ports.services)) << "the service host's port still answers";
        EXPECT_FALSE(Platform::Lockstep::IsOn());
        EXPECT_TRUE(Platform::Connectivity::CheckUrl().empty());
        EXPECT_EQ(Platform::Application::backend(), nullptr) << "the renderer is still set";
    }

    StorageTestDir _dir;
};

TEST_F(SessionTest, AnExceptionAfterStartStopsEveryServiceItStarted) {
    Ports ports;
    try {
        Session session(App::SessionOptions{});
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.Headless());
        EXPECT_TRUE(Platform::Lockstep::IsOn());
        EXPECT_EQ(Platform::Connectivity::CheckUrl(),
                  Platform::Connectivity::CheckUrlFor(session.ServiceHost()));
        ports = Serving(session);
        throw std::runtime_error("a disk that fills during start-up");
    } catch (const std::runtime_error&) {
    }
    ExpectAllStopped(ports);
}

TEST_F(SessionTest, StopUndoesStartSoASecondSessionStartsAfreshInTheSameProcess) {
    Ports first;
    {
        Session session(App::SessionOptions{});
        ASSERT_TRUE(session.Start());
        first = Serving(session);
        session.Stop();
        EXPECT_FALSE(session.Running());
        ExpectAllStopped(first);
        session.Stop();  // and again, as the destructor does
    }
    App::SessionOptions options;
    options.connectivityUrl = "http://127.0.0.1:9/generate_204";
    Session second(options);
    ASSERT_TRUE(second.Start());
    Serving(second);
    EXPECT_EQ(Platform::Connectivity::CheckUrl(), options.connectivityUrl) << "an address given wins";
    EXPECT_TRUE(Platform::Lockstep::IsOn());
}

// A manager of the kind a scene places by hand, to see its quit flag cleared.
class QuitFlagManager : public Dask::Utils::ManualSingletonMono<QuitFlagManager> {};

class ResetSeamImpl : public Dask::Core::SeamImplementation {
public:
    explicit ResetSeamImpl(bool standIn) : _standIn(standIn) {}
    std::string_view ImplementationName() const override { return _standIn ? "StandIn" : "Real"; }
    bool IsStandIn() const override { return _standIn; }

private:
    bool _standIn;
};

TEST_F(SessionTest, TheOneResetForgetsWhatARunSetAndKeepsDeviceDataOnlyWhenAsked) {
    Dask::Core::Seam<ResetSeamImpl> seam("SessionTest.Seam",
                                         [] { return std::make_shared<ResetSeamImpl>(true); });
    const auto run = [&seam] {
        seam.Set(std::make_shared<ResetSeamImpl>(false));
        auto* manager = Platform::GameObject::Create("Manager")->AddComponent<QuitFlagManager>();
        EXPECT_EQ(QuitFlagManager::Instance(), manager);
        manager->OnApplicationQuit();  // a quit marks every manager as gone for good
        EXPECT_EQ(QuitFlagManager::Instance(), nullptr);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::PlayerPrefs::SetInt("kept", 7);
        Platform::SaveFileSystem::SetShared(std::make_shared<Platform::SaveFileSystem>());
        return &Platform::SaveFileSystem::Shared();
    };
    const auto expectRunForgotten = [&seam] {
        EXPECT_FALSE(seam.IsWired());
        EXPECT_TRUE(seam.IsStandIn());
        auto* next = Platform::GameObject::Create("Manager")->AddComponent<QuitFlagManager>();
        EXPECT_EQ(QuitFlagManager::Instance(), next) << "the next run's manager is found again";
        Platform::Application::ResetForTests();  // the next run starts from an empty world
    };

    auto* writer = run();
    Session::ResetAllForTests(Session::Keep::DeviceData);
    expectRunForgotten();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("kept"), 7);
    EXPECT_EQ(&Platform::SaveFileSystem::Shared(), writer);

    run();
    Session::ResetAllForTests();
    expectRunForgotten();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("kept"), 0) << "no device store: nothing is kept";
}

}  // namespace
