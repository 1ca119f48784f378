// moorvale-load: simulated players against one or more moorvale-server processes on loopback.
// Each player signs in, syncs a save ("SyncModelAzure"), reports a statistic, reads the
// leaderboard, opens its mailbox and claims its welcome mail twice at once on two connections (on
// two servers when there are several); exactly one of the two claims must pay, and the mailbox
// must show it claimed. Prints requests per second and
// p50/p99 latency per kind of request, and fails when a claim was paid other than once. Bounded
// in time: no new player starts after --time-limit.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "Usage: moorvale-load [--players N] [--workers N] [--time-limit SECONDS]\n"
    "                     (--url http://127.0.0.1:PORT ... |\n"
    "                      --spawn K --server PATH --database URL [--content-dir DIR] [--settings-dir DIR])\n"
    "\n"
    "  --players N       simulated players (default 1000)\n"
    "  --workers N       players played at once (default 24)\n"
    "  --time-limit S    no player starts after S seconds (default 120)\n"
    "  --url URL         a running server, loopback only; repeat for several\n"
    "  --spawn K         start K moorvale-server processes on one database, stopped at the end\n";

struct Options {
    int players = 1000;
    int workers = 24;
    double timeLimit = 120;
    std::vector<std::string> urls;
    int spawn = 0;
    std::string serverBinary, database, contentDir, settingsDir;
};

struct Sample {
    const char* kind;
    double ms;
    bool ok;
};

bool IsLoopback(const std::string& url) {
    return url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0;
}

// Started servers, stopped with SIGTERM when it goes.
struct Spawned {
    std::vector<pid_t> pids;
    ~Spawned() {
        for (pid_t p : pids) ::kill(p, SIGTERM);
        for (pid_t p : pids) ::waitpid(p, nullptr, 0);
    }
};

std::optional<std::string> Spawn(const Options& o, Spawned& spawned) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<std::string> args = {o.serverBinary, "--listen",       "127.0.0.1:0", "--database",
                                         o.database,     "--settings-dir", o.settingsDir};
        if (!o.contentDir.empty()) args.insert(args.end(), {"--content-dir", o.contentDir});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(o.serverBinary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    spawned.pids.push_back(pid);
    std::string text;
    const std::regex line("listening on 127\\.0\\.0\\.1:(\\d+)");
    std::smatch m;
    char buf[256];
    while (!std::regex_search(text, m, line)) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (!std::regex_search(text, m, line)) return std::nullopt;
    return "http://127.0.0.1:" + std::string(m[1]);
}

class Player {
public:
    Player(httplib::Client& main, httplib::Client& racer, std::vector<Sample>& samples)
        : _main(main), _racer(racer), _samples(samples) {}

    // One player's whole visit; the number of its claims that paid (-1 when it could not get there,
    // 2 or more when a payment is not on record).
    int Play(const std::string& customId, int stars) {
        auto login = Call(_main, "login", "/backend/LoginWithCustomId",
                          json{{"CustomId", customId}, {"CreateAccount", true}}, "");
        if (!login || !(*login)["Result"].contains("SessionTicket")) return -1;
        const std::string ticket = (*login)["Result"]["SessionTicket"];
        const json save{{"Version", 1}, {"Cash", stars * 10}, {"Rooms", json::array({1, 2, 3})}};
        Call(_main, "sync", "/api/DEV_SyncModelAzure",
             json{{"APIName", "DEV_SyncModelAzure"},
                  {"SessionTicket", ticket},
                  {"DctLocalModels", {{"GeneralData", save.dump()}}}},
             "");
        Call(_main, "statistic", "/backend/UpdatePlayerStatistics",
             json{{"Statistics", {{{"StatisticName", "LoadStars"}, {"Value", stars}}}}}, ticket);
        Call(_main, "leaderboard", "/backend/GetLeaderboard",
             json{{"StatisticName", "LoadStars"}, {"StartPosition", 0}, {"MaxResultsCount", 10}}, ticket);
        // The mailbox (with its welcome mail) is made when the player first opens it, as in the game.
        const json mailGet{{"APIName", "DEV_MailGet"}, {"SessionTicket", ticket}};
        if (!Call(_main, "mail", "/api/DEV_MailGet", mailGet, "")) return -1;
        const json claim{{"APIName", "DEV_MailClaimReward"},
                         {"SessionTicket", ticket},
                         {"MailId", "welcome"},
                         {"ClaimAll", false}};
        std::vector<Sample> racerSamples;
        auto second = std::async(std::launch::async, [&] {
            return Call(_racer, "claim", "/api/DEV_MailClaimReward", claim, "", &racerSamples);
        });
        auto first = Call(_main, "claim", "/api/DEV_MailClaimReward", claim, "");
        auto other = second.get();
        _samples.insert(_samples.end(), racerSamples.begin(), racerSamples.end());
        int paid = 0;
        for (const auto& answer : {first, other})
            if (answer && answer->value("Error", "x").empty() && !answer->value("Rewards", "").empty())
                ++paid;
        // The payment is on record too: the mailbox shows the mail claimed.
        auto after = Call(_main, "mail", "/api/DEV_MailGet", mailGet, "");
        const bool recorded =
            after && (*after)["MailInventoryServerModel"]["Mails"]["welcome"].value("IsClaim", false);
        return recorded ? paid : std::max(paid, 2);
    }

private:
    std::optional<json> Call(httplib::Client& client, const char* kind, const std::string& path,
                             const json& body, const std::string& ticket,
                             std::vector<Sample>* into = nullptr) {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
        const auto started = SteadyClock::now();
        auto res = client.Post(path, headers, body.dump(), "application/json");
        const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
        const bool ok = res && res->status == 200;
        (into ? *into : _samples).push_back({kind, ms, ok});
        if (!ok) return std::nullopt;
        auto j = json::parse(res->body, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    }

    httplib::Client& _main;
    httplib::Client& _racer;
    std::vector<Sample>& _samples;
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[at];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "moorvale-load: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--players") {
            o.players = std::stoi(next());
        } else if (a == "--workers") {
            o.workers = std::stoi(next());
        } else if (a == "--time-limit") {
            o.timeLimit = std::stod(next());
        } else if (a == "--url") {
            o.urls.push_back(next());
        } else if (a == "--spawn") {
            o.spawn = std::stoi(next());
        } else if (a == "--server") {
            o.serverBinary = next();
        } else if (a == "--database") {
            o.database = next();
        } else if (a == "--content-dir") {
            o.contentDir = next();
        } else if (a == "--settings-dir") {
            o.settingsDir = next();
        } else {
            std::cerr << "moorvale-load: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    Spawned spawned;
    std::filesystem::path tempSettings;
    if (o.spawn > 0) {
        if (o.serverBinary.empty() || o.database.empty()) {
            std::cerr << "moorvale-load: --spawn needs --server and --database\n";
            return 2;
        }
        if (o.settingsDir.empty()) {
            tempSettings =
                std::filesystem::temp_directory_path() / ("moorvale-load-" + std::to_string(::getpid()));
            std::filesystem::create_directories(tempSettings);
            o.settingsDir = tempSettings.string();
        }
        for (int k = 0; k < o.spawn; ++k) {
            auto url = Spawn(o, spawned);
            if (!url) {
                std::cerr << "moorvale-load: server " << k + 1 << " did not start\n";
                return 1;
            }
            o.urls.push_back(*url);
        }
    }
    if (o.urls.empty()) {
        std::cerr << "moorvale-load: no server (--url or --spawn)\n" << kUsage;
        return 2;
    }
    for (const auto& u : o.urls)
        if (!IsLoopback(u)) {
            std::cerr << "moorvale-load: " << u
                      << " is not a loopback address; the tool runs on loopback only\n";
            return 2;
        }

    std::random_device rd;
    const std::string run = std::to_string(rd() % 1000000);
    std::atomic<int> nextPlayer{0};
    std::atomic<int> paidOnce{0}, paidOther{0}, unreached{0};
    std::mutex mergeMutex;
    std::vector<Sample> all;
    const auto started = SteadyClock::now();
    const auto deadline = started + std::chrono::duration<double>(o.timeLimit);
    std::vector<std::thread> workers;
    for (int w = 0; w < o.workers; ++w) {
        workers.emplace_back([&, w] {
            const auto& home = o.urls[static_cast<size_t>(w) % o.urls.size()];
            const auto& away = o.urls[static_cast<size_t>(w + 1) % o.urls.size()];
            httplib::Client main(home), racer(away);
            for (auto* c : {&main, &racer}) {
                c->set_connection_timeout(5, 0);
                c->set_read_timeout(30, 0);
                // Without it the request's header and body wait on the server's delayed ACK.
                c->set_tcp_nodelay(true);
            }
            main.set_keep_alive(true);
            std::vector<Sample> samples;
            Player player(main, racer, samples);
            for (int i; (i = nextPlayer++) < o.players && SteadyClock::now() < deadline;) {
                const int paid = player.Play("load-" + run + "-" + std::to_string(i), i % 1000);
                if (paid == 1)
                    ++paidOnce;
                else if (paid < 0)
                    ++unreached;
                else
                    ++paidOther;
            }
            std::lock_guard lock(mergeMutex);
            all.insert(all.end(), samples.begin(), samples.end());
        });
    }
    for (auto& t : workers) t.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();

    std::map<std::string, std::vector<double>> byKind;
    std::vector<double> every;
    size_t failed = 0;
    for (const auto& s : all) {
        byKind[s.kind].push_back(s.ms);
        every.push_back(s.ms);
        if (!s.ok) ++failed;
    }
    // The racing claim answers with a refusal ("already claimed") in a 200: not a failure.
    std::printf("servers=%zu players=%d workers=%d seconds=%.2f requests=%zu failed=%zu\n", o.urls.size(),
                paidOnce + paidOther + unreached, o.workers, seconds, all.size(), failed);
    std::printf("requests_per_second=%.1f p50_ms=%.2f p99_ms=%.2f\n",
                static_cast<double>(all.size()) / seconds, Percentile(every, 0.50), Percentile(every, 0.99));
    for (auto& [kind, v] : byKind)
        std::printf("  %-12s n=%-6zu p50_ms=%-8.2f p99_ms=%.2f\n", kind.c_str(), v.size(),
                    Percentile(v, 0.50), Percentile(v, 0.99));
    std::printf("claims_paid_once=%d claims_paid_otherwise=%d players_not_signed_in=%d\n", paidOnce.load(),
                paidOther.load(), unreached.load());
    if (!tempSettings.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempSettings, ec);
    }
    return paidOther == 0 && unreached == 0 && failed == 0 ? 0 : 1;
}
