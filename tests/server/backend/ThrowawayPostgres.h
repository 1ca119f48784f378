#pragma once
// A PostgreSQL cluster of the test process's own: initdb in a fresh temporary folder, a server
// on a Unix socket in that folder (no TCP), fsync off and small buffers so that it starts in a
// second or two; started at first use and removed when the process ends. PostgreSQL refuses to
// run as root, so under root (as here and in CI) it runs as the `postgres` system user on a
// folder that user owns.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "server/backend/BackendStore.h"

namespace BackendTest {

class ThrowawayPostgres {
public:
    // The process's cluster, started at the first call; null (with the reason) when there is no
    // PostgreSQL here (noBinaries) or it would not start.
    static ThrowawayPostgres* Shared(std::string* whyNot = nullptr, bool* noBinaries = nullptr) {
        static std::string reason;
        static bool missing = false;
        static std::unique_ptr<ThrowawayPostgres> cluster = [] {
            auto c = std::unique_ptr<ThrowawayPostgres>(new ThrowawayPostgres());
            reason = c->Boot(&missing);
            if (!reason.empty()) c.reset();
            return c;
        }();
        if (!cluster && whyNot) *whyNot = reason;
        if (noBinaries) *noBinaries = !cluster && missing;
        return cluster.get();
    }

    ~ThrowawayPostgres() {
        if (_running) Run("pg_ctl", "-D '" + Data() + "' -m immediate -w stop >/dev/null 2>&1");
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }

    // A connection URL for a database of this cluster.
    std::string Url(const std::string& database) const {
        return "postgresql:///" + database + "?host=" + _dir.string() + "&port=" + std::to_string(kPort) +
               "&user=postgres";
    }

    // A new, empty database; its URL.
    std::string CreateDatabase() {
        static std::atomic<int> next{0};
        const std::string name = "moorvale_" + std::to_string(::getpid()) + "_" + std::to_string(++next);
        auto admin = Server::Backend::OpenBackendStore(Url("postgres"));
        admin->ExecScript("CREATE DATABASE " + name);
        return Url(name);
    }

    // Stops the server as an operator's fast shutdown would (sessions cut, transactions in flight
    // rolled back), and starts it again.
    bool Stop() {
        _running = !Succeeds(Run("pg_ctl", "-D '" + Data() + "' -m fast -w stop >/dev/null 2>&1"));
        return !_running;
    }
    bool Start() {
        _running =
            Succeeds(Run("pg_ctl", "-D '" + Data() + "' -l '" + (_dir / "server.log").string() +
                                       "' -w -t 30 -o \"-c listen_addresses='' -k '" + _dir.string() +
                                       "' -p " + std::to_string(kPort) +
                                       " -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
                                       " -c shared_buffers=16MB -c max_connections=40\" start"
                                       " >/dev/null 2>&1"));
        return _running;
    }

private:
    static constexpr int kPort = 5432;  // only names the socket file in our own folder

    ThrowawayPostgres() = default;

    std::string Data() const { return (_dir / "data").string(); }

    static bool Succeeds(int status) { return status == 0; }

    int Run(const std::string& tool, const std::string& args) const {
        const std::string asUser = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        return std::system((asUser + "'" + (_bin / tool).string() + "' " + args).c_str());
    }

    std::string Boot(bool* missing) {
        std::vector<std::filesystem::path> bins;
        std::error_code ec;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(version.path() / "bin" / "initdb", ec))
                bins.push_back(version.path() / "bin");
        if (bins.empty()) {
            *missing = true;
            return "no PostgreSQL binaries under /usr/lib/postgresql/*/bin";
        }
        std::sort(bins.begin(), bins.end());
        _bin = bins.back();
        std::string pattern = (std::filesystem::temp_directory_path() / "moorvale-pg-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return "cannot make a temporary folder";
        _dir = pattern;
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw) return "running as root and there is no postgres user to run PostgreSQL as";
            if (::chown(_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0)
                return "cannot hand the folder to postgres";
        }
        if (!Succeeds(Run("initdb", "-D '" + Data() + "' -U postgres --auth=trust -E UTF8 --no-sync >'" +
                                        (_dir / "initdb.log").string() + "' 2>&1")))
            return "initdb failed (see " + (_dir / "initdb.log").string() + ")";
        if (!Start())
            return "the PostgreSQL server did not start (see " + (_dir / "server.log").string() + ")";
        // A test process that crashes runs no destructor; a watcher stops its cluster then.
        const std::string asUser = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        const std::string stop =
            asUser + "'" + (_bin / "pg_ctl").string() + "' -D '" + Data() + "' -m immediate stop";
        const std::string watch = "sh -c \"while kill -0 " + std::to_string(::getpid()) +
                                  " 2>/dev/null; do sleep 1; done; " + stop + "; rm -rf '" + _dir.string() +
                                  "'\" </dev/null >/dev/null 2>&1 &";
        if (std::system(watch.c_str()) != 0) return "cannot start the cluster's watcher";
        return {};
    }

    std::filesystem::path _bin;
    std::filesystem::path _dir;
    bool _running = false;
};

}  // namespace BackendTest

// Declares `cluster`, the process's throwaway PostgreSQL; skips the test where this machine has
// no PostgreSQL and fails it where PostgreSQL is there but would not start. For SetUp and test
// bodies.
#define MOORVALE_THROWAWAY_POSTGRES(cluster)                                                \
    ::BackendTest::ThrowawayPostgres* cluster = nullptr;                                    \
    {                                                                                       \
        std::string whyNot;                                                                 \
        bool noBinaries = false;                                                            \
        cluster = ::BackendTest::ThrowawayPostgres::Shared(&whyNot, &noBinaries);           \
        if (!cluster && noBinaries) GTEST_SKIP() << "PostgreSQL cases skipped: " << whyNot; \
        if (!cluster) FAIL() << "the throwaway PostgreSQL did not start: " << whyNot;       \
    }
