// The shared server as its own process: the built moorvale-server on a sqlite database, serving
// games whose backend settings point at it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "kit/backend/APIManager.h"
#include "kit/backend/AzureHostVersion.h"
#include "platform/backend/BackendSettings.h"
#include "platform/backend/RemoteBackend.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/net/HttpClient.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendHttpServer.h"
#include "server/backend/BackendServices.h"

using namespace Platform;
using namespace Platform::Backend;
using json = nlohmann::json;

namespace {

// One moorvale-server process, stopped (SIGTERM) by the destructor.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dir) {
        int out[2];
        if (::pipe(out) != 0) return;
        const std::string db = "sqlite:" + (dir / "shared.db").string();
        const std::string content = MOORVALE_SOURCE_DIR "/content";
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execl(MOORVALE_SERVER_BINARY, MOORVALE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database",
                    db.c_str(), "--content-dir", content.c_str(), "--settings-dir", dir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        _out = out[0];
        // Waits (bounded) for the line that names the port.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string text;
        std::smatch m;
        const std::regex line("listening on 127\\.0\\.0\\.1:(\\d+)");
        while (std::chrono::steady_clock::now() < end && !std::regex_search(text, m, line)) {
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(_out, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        if (std::regex_search(text, m, line)) port = std::stoi(m[1]);
    }
    // SIGTERM; the exit status (-1 when it did not end within the bound).
    int Stop() {
        if (_pid <= 0) return -1;
        ::kill(_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
        _pid = 0;
        return -1;
    }
    ~ServerProcess() {
        Stop();
        if (_out >= 0) ::close(_out);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port = 0;

private:
    pid_t _pid = -1;
    int _out = -1;
};

class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("moorvale-shared-" + std::to_string(rd()));
        std::filesystem::create_directories(root / "server");
        // Cheap password hashing keeps the debug build quick; secrets are the server's own.
        std::ofstream(root / "server" / "backend-settings.json") << json{{"PasswordIterations", 1000}}.dump();
        MainThread::Clear();
    }
    void TearDown() override {
        MainThread::Clear();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A game's data folder whose backend settings name the shared server.
    std::filesystem::path GameFolder(const std::string& name, const std::string& url) {
        const auto dir = root / name;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "backend-settings.json") << json{{"SharedServerUrl", url}}.dump();
        return dir;
    }
    template <class T>
    struct Result {
        std::optional<T> value;
        std::optional<BackendError> error;
        bool done = false;
    };
    template <class T, class Start>
    Result<T> Run(HttpClient& http, Start start) {
        Result<T> r;
        start([&](const T& v) { r.value = v, r.done = true; },
              [&](const BackendError& e) { r.error = e, r.done = true; });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!r.done && std::chrono::steady_clock::now() < end) {
            http.Poll();
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r;
    }

    std::filesystem::path root;
};

}  // namespace

TEST_F(ServerProcessTest, OneServerProcessServesTwoGamesThatSeeEachOtherOnALeaderboard) {
    ServerProcess process(root / "server");
    ASSERT_GT(process.port, 0) << "moorvale-server did not report its port";

    HttpClient http;
    std::vector<std::unique_ptr<RemoteBackend>> games;
    std::vector<std::string> ids;
    for (const auto& [name, stars] : {std::pair{"game-a", 12}, std::pair{"game-b", 40}}) {
        const auto settings = BackendSettings::Load(GameFolder(name, process.Url()));
        ASSERT_EQ(settings.SharedServerUrl, process.Url());
        auto game = std::make_unique<RemoteBackend>(settings.SharedServerUrl, settings.TitleId, http);
        auto login = Run<LoginResult>(http, [&](auto ok, auto err) {
            game->LoginWithCustomId(std::string("device-of-") + name, true, {}, ok, err);
        });
        ASSERT_TRUE(login.value) << (login.error ? login.error->Report() : "no answer");
        ids.push_back(login.value->PlayFabId);
        auto posted = Run<Empty>(http, [&](auto ok, auto err) {
            game->UpdatePlayerStatistics({{"EventStars", stars}}, ok, err);
        });
        ASSERT_TRUE(posted.value) << (posted.error ? posted.error->Report() : "no answer");
        games.push_back(std::move(game));
    }
    for (auto& game : games) {
        auto board = Run<std::vector<LeaderboardEntry>>(
            http, [&](auto ok, auto err) { game->GetLeaderboard("EventStars", 0, 10, ok, err); });
        ASSERT_TRUE(board.value) << (board.error ? board.error->Report() : "no answer");
        ASSERT_EQ(board.value->size(), 2u);
        EXPECT_EQ((*board.value)[0].PlayFabId, ids[1]);
        EXPECT_EQ((*board.value)[1].PlayFabId, ids[0]);
    }
    EXPECT_EQ(process.Stop(), 0) << "SIGTERM ends the server cleanly";
}

// Two real games, headless, each on a data folder of its own whose settings name the server.
TEST_F(ServerProcessTest, TwoHeadlessGamesSignInOnTheSharedServerAndFindEachOther) {
    ServerProcess process(root / "server");
    ASSERT_GT(process.port, 0);
    const auto secrets = json::parse(std::ifstream(root / "server" / "backend-secrets.json"));
    std::vector<std::string> players;
    std::vector<std::thread> runs;
    std::vector<std::string> outputs(2);
    for (int i = 0; i < 2; ++i) {
        const auto dir = root / ("game-" + std::to_string(i));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "backend-settings.json") << json{
            {"SharedServerUrl", process.Url()},
            {"PayloadKey", secrets["PayloadKey"]},
            {"PayloadIv", secrets["PayloadIv"]}}.dump();
        runs.emplace_back([dir, &out = outputs[static_cast<size_t>(i)]] {
            const auto file = dir.string() + ".out";
            const std::string cmd =
                "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 120 env -u DISPLAY -u WAYLAND_DISPLAY "
                "'" MOORVALE_BINARY "' --headless --seconds 15 --data-dir '" +
                dir.string() + "' > '" + file + "' 2>&1";
            std::system(cmd.c_str());
            std::ifstream in(file);
            out.assign(std::istreambuf_iterator<char>(in), {});
        });
    }
    for (auto& t : runs) t.join();
    for (int i = 0; i < 2; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(outputs[static_cast<size_t>(i)], m,
                                      std::regex("moorvale: .*\\bplayer=([0-9A-F]+)")))
            << outputs[static_cast<size_t>(i)];
        players.push_back(m[1]);
        EXPECT_FALSE(std::filesystem::exists(root / ("game-" + std::to_string(i)) / "backend.db"))
            << "a game pointed at a shared server runs no backend of its own";
    }
    EXPECT_NE(players[0], players[1]);

    // Each game's player is an account of the shared server that the other can look up.
    HttpClient http;
    RemoteBackend viewer(process.Url(), "MOORVALE", http);
    ASSERT_TRUE(Run<LoginResult>(http, [&](auto ok, auto err) {
                    viewer.LoginWithCustomId("viewer", true, {}, ok, err);
                }).value);
    for (const auto& id : players) {
        auto profile =
            Run<PlayerProfile>(http, [&](auto ok, auto err) { viewer.GetPlayerProfile(id, {}, ok, err); });
        ASSERT_TRUE(profile.value) << id << ": " << (profile.error ? profile.error->Report() : "no answer");
        EXPECT_EQ(profile.value->PlayerId, id);
    }
    EXPECT_EQ(process.Stop(), 0);
}

TEST_F(ServerProcessTest, TheGamesBackendSettingsPointItsClientAndHostTableAtTheSharedServer) {
    ServerProcess process(root / "server");
    ASSERT_GT(process.port, 0);
    const auto previousDataDir = Paths::DataDir();
    Paths::SetDataDir(GameFolder("game", process.Url()));
    HttpClient http;
    Brisko::PlayFabAPI::APIManager::SetHttpClient(&http);
    ASSERT_TRUE(Server::Backend::BackendServices::Start());
    EXPECT_EQ(Server::Backend::BackendServices::Backend(), nullptr) << "no embedded backend runs";
    EXPECT_EQ(Server::Backend::BackendServices::SharedServerUrl(), process.Url());
    auto* client = Brisko::PlayFabAPI::APIManager::Backend();
    ASSERT_NE(client, nullptr);
    const auto url = Server::Backend::BackendServices::HostTable()->GetUrl("DEV_SyncModelAzure");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->rfind(process.Url() + "/api/", 0), 0u) << *url;

    auto login = Run<LoginResult>(
        http, [&](auto ok, auto err) { client->LoginWithCustomId("device", true, {}, ok, err); });
    EXPECT_TRUE(login.value) << (login.error ? login.error->Report() : "no answer");
    // The host table's address for the game's web function is served by the same process.
    bool answered = false;
    int status = 0;
    http.PostJson(*url,
                  json{{"SessionTicket", client->SessionTicket()}, {"DctLocalModels", json::object()}}.dump(),
                  5, [&](const HttpResponse& r) {
                      status = r.status;
                      answered = true;
                  });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(status, 200);
    Server::Backend::BackendServices::Stop();
    Brisko::PlayFabAPI::APIManager::SetHttpClient(nullptr);
    Paths::SetDataDir(previousDataDir);
}

TEST_F(ServerProcessTest, TheCommandLineIsCheckedBeforeAnythingIsOpened) {
    struct Case {
        const char* what;
        std::string args;
        int exitCode;
        const char* says;
    };
    const std::string db = "sqlite:" + (root / "server" / "cli.db").string();
    const std::vector<Case> cases = {
        {"help", "--help", 0, "--listen ADDR:PORT"},
        {"no database", "--listen 127.0.0.1:0", 2, "--database is required"},
        {"unknown option", "--database " + db + " --verbose", 2, "unknown or incomplete option --verbose"},
        {"listen without a port", "--database " + db + " --listen 127.0.0.1", 2, "--listen needs ADDR:PORT"},
        {"a database nobody serves",
         "--database postgresql://moorvale:hunter2@127.0.0.1:1/moorvale --settings-dir " + root.string(), 1,
         "the database cannot be opened"},
    };
    for (const auto& c : cases) {
        const auto out = root / "cli.out";
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" MOORVALE_SERVER_BINARY "' " +
                                c.args + " > '" + out.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.what << ": " << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << c.what << ": the password was printed";
    }
    EXPECT_FALSE(std::filesystem::exists(root / "server" / "cli.db"))
        << "a refused command line opened the database";
}

TEST_F(ServerProcessTest, TheOperatorsSendMailCommandPutsMailInAPlayersMailbox) {
    const std::string db = "sqlite:" + (root / "server" / "mail.db").string();
    std::string playerId, ticket;
    {
        auto server = Server::Backend::OpenServerForDatabase(BackendSettings::Load(root / "server"), db,
                                                             Paths::ContentDir());
        auto login = server->LoginWithCustomId("mail-reader", true, {});
        ASSERT_TRUE(login.Ok());
        playerId = login.Value->PlayFabId;
        ticket = login.Value->SessionTicket;
    }
    auto run = [&](const std::string& args, std::string& text) {
        const auto out = root / "mail.out";
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" MOORVALE_SERVER_BINARY
                                "' send-mail --database '" +
                                db + "' " + args + " > '" + out.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        text.assign((std::istreambuf_iterator<char>(in)), {});
        return WEXITSTATUS(status);
    };
    std::string text;
    EXPECT_EQ(run("--title Hi", text), 2) << text;
    EXPECT_NE(text.find("needs --to and --title"), std::string::npos) << text;
    EXPECT_EQ(run("--to nobody --title Hi", text), 1) << text;
    EXPECT_NE(text.find("No such player"), std::string::npos) << text;
    ASSERT_EQ(run("--to " + playerId + " --title 'Welcome back' --rewards '2_50;3_5' --days 3", text), 0)
        << text;
    const std::string mailId = text.substr(0, text.find('\n'));
    ASSERT_FALSE(mailId.empty());

    auto server = Server::Backend::OpenServerForDatabase(BackendSettings::Load(root / "server"), db,
                                                         Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    auto got =
        server->ExecuteFunction(ticket, "MailGet", json::object(), Server::Backend::FunctionRoad::Host);
    ASSERT_TRUE(got.Ok());
    const auto& mail = (*got.Value)["MailInventoryServerModel"]["Mails"][mailId];
    EXPECT_EQ(mail.value("Title", ""), "Welcome back");
    EXPECT_EQ(mail.value("LstRewards", ""), "2_50;3_5");
    // No account was made an administrator for the sending.
    EXPECT_EQ(
        server
            ->ExecuteFunction(ticket, "Mail_ToolSendMailToPlayer", {{"PlayFabId", playerId}, {"Title", "x"}},
                              Server::Backend::FunctionRoad::Host)
            .Error.Code,
        static_cast<int>(BackendErrorCode::NotAuthorized));
}
