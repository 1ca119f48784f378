// moorvale-server: the game's backend as a server of its own, for any number of game clients.
// One listener serves the backend's HTTP API, the game's web functions and the sign-in service.
// Nothing lives in the process between requests (sessions are in the database), so several
// processes may serve one database behind a load balancer. It speaks plain HTTP: TLS belongs to
// a reverse proxy in front of it.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/backend/BackendSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/identity/IdentitySettings.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendHttpServer.h"
#include "server/backend/IdTokenVerifier.h"

namespace {

// Printed on standard output by --help and on standard error by Fail. The listen default is
// written out again in main, so change both together; SendMail sends no duration at all when
// --days is absent.
constexpr const char* kUsage =
    "Usage: moorvale-server --database URL [--listen ADDR:PORT] [--content-dir DIR] [--settings-dir DIR]\n"
    "       moorvale-server send-mail --database URL [--settings-dir DIR] --to PLAYER_ID --title TEXT\n"
    "                       [--desc TEXT] [--rewards ITEMS] [--days N]\n"
    "       moorvale-server follow-mail --database URL [--settings-dir DIR] MAIL_FILE\n"
    "\n"
    "Serves the Moorvale backend (sign-in, player data, statistics, leaderboards, the game's web\n"
    "functions) over HTTP for any number of games.\n"
    "\n"
    "  --database URL       sqlite:PATH, or a PostgreSQL connection URL (postgresql://...)\n"
    "  --listen ADDR:PORT   address to listen on (default 127.0.0.1:8480; port 0 picks a free one)\n"
    "  --content-dir DIR    the game's content folder, for title data (default: the built-in one)\n"
    "  --settings-dir DIR   where backend-settings.json, backend-secrets.json and identity settings\n"
    "                       are read (default: the folder of the sqlite database)\n"
    "  --help               this text\n"
    "\n"
    "send-mail puts one mail in a player's mailbox and prints its id: ITEMS is an item list such\n"
    "as 2_50;3_5 (50 gems and 5 clover), claimed in the game; the mail lasts N days (default 30).\n"
    "\n"
    "follow-mail follows the link of a mail from the outbox folder, as its reader would: a\n"
    "confirmation mail confirms the address; a password-reset mail reads the new password from\n"
    "the first line of standard input (never from the command line).\n"
    "\n"
    "Stops on SIGTERM or SIGINT after answering the requests in flight. Plain HTTP only: put a\n"
    "reverse proxy in front of it for TLS.\n";

// For mistakes in the command line: the callers return its status 2 directly, while failures of
// the work itself return 1 and leave the usage text out.
int Fail(const std::string& message) {
    std::cerr << "moorvale-server: " << message << "\n\n" << kUsage;
    return 2;
}

// The operator's mail to one player, sent through the administrator-only function on the database
// itself, so no account ever holds the role for it.
int SendMail(int argc, char** argv) {
    std::string database, settingsDir;
    // The keys are the argument names the function reads. An option that was not given leaves its
    // key out rather than sending an empty value.
    nlohmann::json mail = nlohmann::json::object();
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option here takes a value, so this is checked before the name: a trailing "--foo"
        // is reported as incomplete, "--foo x" as unknown.
        if (i + 1 >= argc) return Fail("incomplete option " + arg);
        const std::string v = argv[++i];
        if (arg == "--database")
            database = v;
        else if (arg == "--settings-dir")
            settingsDir = v;
        else if (arg == "--to")
            mail["PlayFabId"] = v;
        else if (arg == "--title")
            mail["Title"] = v;
        else if (arg == "--desc")
            mail["Desc"] = v;
        else if (arg == "--rewards")
            mail["LstRewards"] = v;
        else if (arg == "--days") {
            // stoi throws both for text that does not begin with a number and for one too large
            // for an int; either ends as a usage error.
            try {
                mail["DurationDays"] = std::stoi(v);
            } catch (const std::exception&) {
                return Fail("--days needs a whole number");
            }
        } else {
            return Fail("unknown option " + arg);
        }
    }
    if (database.empty()) return Fail("--database is required");
    if (!mail.contains("PlayFabId") || !mail.contains("Title"))
        return Fail("send-mail needs --to and --title");
    if (settingsDir.empty()) {
        if (database.rfind("sqlite:", 0) != 0) return Fail("--settings-dir is required for this database");
        // Seven characters are the length of "sqlite:". Run from /srv, sqlite:data/game.db gives
        // /srv/data. Without absolute(), a bare sqlite:game.db would have an empty parent path.
        settingsDir = std::filesystem::absolute(database.substr(7)).parent_path().string();
    }
    std::shared_ptr<Server::Backend::BackendServer> backend;
    // Loading the settings stands inside the try as well, so an exception from there is reported
    // with the same message.
    try {
        backend = Server::Backend::OpenServerForDatabase(
            Platform::Backend::BackendSettings::Load(settingsDir), database, Platform::Paths::ContentDir());
    } catch (const std::exception& e) {
        std::cerr << "moorvale-server: the database cannot be opened: " << e.what() << "\n";
        return 1;
    }
    // The function below is looked up by name, so the game's functions have to be registered
    // first.
    Server::GameFunctions::Register(*backend);
    auto out = backend->ExecuteAdministrationFunction("Mail_ToolSendMailToPlayer", mail);
    // A mail can fail at two levels: here the call itself failed; below, the call went through but
    // its result carries an "Error" text.
    if (!out.Ok()) {
        std::cerr << "moorvale-server: " << out.Error.Message << "\n";
        return 1;
    }
    if (const std::string error = out.Value->value("Error", ""); !error.empty()) {
        std::cerr << "moorvale-server: " << error << "\n";
        return 1;
    }
    // Only the id goes to standard output, and errors go to standard error, so a script can
    // capture the id directly.
    std::cout << (*out.Value)["ApiLog"].value("MailId", "") << std::endl;
    return 0;
}

// The operator's database from the tools' options (--database, --settings-dir); none after a
// message when it cannot be opened.
std::shared_ptr<Server::Backend::BackendServer> OpenForTool(const std::string& database,
                                                            std::string settingsDir) {
    if (settingsDir.empty()) {
        // rfind with position 0 matches only at the very start, which makes it a prefix test.
        if (database.rfind("sqlite:", 0) != 0) {
            Fail("--settings-dir is required for this database");
            return nullptr;
        }
        settingsDir = std::filesystem::absolute(database.substr(7)).parent_path().string();
    }
    try {
        return Server::Backend::OpenServerForDatabase(Platform::Backend::BackendSettings::Load(settingsDir),
                                                      database, Platform::Paths::ContentDir());
    } catch (const std::exception& e) {
        std::cerr << "moorvale-server: the database cannot be opened: " << e.what() << "\n";
        return nullptr;
    }
}

// Takes the link out of the mail file, reads a password if the link asks for one, and only then
// opens the database and hands both to FollowMailLink. The kind of mail that was followed is
// printed on success.
int FollowMail(int argc, char** argv) {
    std::string database, settingsDir, file;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The check for a following value is part of the condition, so a trailing "--database"
        // falls through to the error branch, as does a second file name.
        if (arg == "--database" && i + 1 < argc)
            database = argv[++i];
        else if (arg == "--settings-dir" && i + 1 < argc)
            settingsDir = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && file.empty())
            file = arg;
        else
            return Fail("unknown option " + arg);
    }
    if (database.empty() || file.empty()) return Fail("follow-mail needs --database and a mail file");
    std::ifstream in(file);
    if (!in) return Fail("cannot read " + file);
    std::string line, link;
    // The whole line is taken as the link, and when several lines hold a token the last one wins.
    while (std::getline(in, line))
        if (line.find("token=") != std::string::npos) link = line;
    if (link.empty()) return Fail(file + " holds no link");
    // Stays unset for links other than a reset, and standard input is then not read, so confirming
    // an address never waits for typing.
    std::optional<std::string> password;
    if (link.find("/reset?") != std::string::npos) {
        std::string typed;
        std::getline(std::cin, typed);
        password = typed;
    }
    auto backend = OpenForTool(database, settingsDir);
    if (!backend) return 1;
    auto kind = backend->FollowMailLink(link, password);
    if (!kind.Ok()) {
        std::cerr << "moorvale-server: " << kind.Error.Message << "\n";
        return 1;
    }
    std::cout << *kind.Value << std::endl;
    return 0;
}

}  // namespace

// Without a subcommand this runs the server: options are parsed and checked, the stop signals
// blocked, the backend opened and equipped, and the listener started; then the main thread sleeps
// until a signal comes.
int main(int argc, char** argv) {
    // A subcommand counts only as the first argument; its own parser therefore starts at index 2.
    if (argc > 1 && std::string(argv[1]) == "send-mail") return SendMail(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "follow-mail") return FollowMail(argc, argv);
    std::string listen = "127.0.0.1:8480";
    std::string database;
    std::filesystem::path contentDir;
    std::filesystem::path settingsDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it. It runs only after the option's name has
        // matched; at the end of the arguments it returns false, and the chain falls through to
        // the error branch.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--listen" && value(v)) {
            listen = v;
        } else if (arg == "--database" && value(v)) {
            database = v;
        } else if (arg == "--content-dir" && value(v)) {
            contentDir = v;
        } else if (arg == "--settings-dir" && value(v)) {
            settingsDir = v;
        } else {
            return Fail("unknown or incomplete option " + arg);
        }
    }
    if (database.empty()) return Fail("--database is required");
    // The last colon separates the port, so an address may hold colons itself: "[::1]:8480" splits
    // into "[::1]" and "8480".
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos) return Fail("--listen needs ADDR:PORT");
    const std::string address = listen.substr(0, colon);
    int port = -1;
    try {
        port = std::stoi(listen.substr(colon + 1));
    } catch (const std::exception&) {
    }
    if (address.empty() || port < 0 || port > 65535) return Fail("--listen needs ADDR:PORT");
    if (contentDir.empty()) contentDir = Platform::Paths::ContentDir();
    if (settingsDir.empty()) {
        if (database.rfind("sqlite:", 0) != 0) return Fail("--settings-dir is required for this database");
        settingsDir = std::filesystem::absolute(database.substr(7)).parent_path();
    }

    // The signals are taken by sigwait below, not by whichever worker thread they land on.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask, so it must be set before the backend and the listener can
    // start any. A thread left unblocked could receive SIGTERM and end the process at once. A
    // signal that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::shared_ptr<Server::Backend::BackendServer> backend;
    try {
        backend = Server::Backend::OpenServerForDatabase(
            Platform::Backend::BackendSettings::Load(settingsDir), database, contentDir);
    } catch (const std::exception& e) {
        std::cerr << "moorvale-server: the database cannot be opened: " << e.what() << "\n";
        return 1;
    }
    // Functions and identity verifiers are installed before the listener starts, so the first
    // request already finds them.
    Server::GameFunctions::Register(*backend);
    Server::Backend::InstallIdentityVerifiers(*backend,
                                              Platform::Identity::IdentitySettings::Load(settingsDir));

    Server::Backend::BackendHttpServer server(backend);
    if (!server.Start(port, address)) {
        std::cerr << "moorvale-server: cannot listen on " << listen << "\n";
        return 1;
    }
    // The line tests and scripts wait for: the port is known only now when 0 was asked for.
    std::cout << "moorvale-server listening on " << address << ":" << server.Port() << std::endl;

    int signal = 0;
    // Takes the pending signal without it being delivered, so its default action, ending the
    // process, does not happen and the orderly stop below can run.
    sigwait(&stopSignals, &signal);
    Platform::Debug::Log(std::string("[moorvale-server] stopping on ") +
                         (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
    // Stopped explicitly while the backend still exists, and before the closing line is printed,
    // so whoever waits for that line knows that Stop has returned.
    server.Stop();
    std::cout << "moorvale-server stopped" << std::endl;
    return 0;
}
