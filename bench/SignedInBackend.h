/*
 * Builds a server in the constructor, from settings through registered functions to a login whose
 * session ticket callers put in their requests, and takes server and directory down again in the
 * destructor.
 */
#pragma once
// A backend of the game's functions on a fresh SQLite file, with one player signed in: the set-up
// the function-host benchmarks share. The file goes with the object.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServer.h"

struct SignedInBackend {
    explicit SignedInBackend(const std::string& receiptSecret = {}) {
        Platform::Debug::SetStderrEnabled(false);
        Platform::Backend::BackendSettings settings;
        settings.PasswordIterations = 1000;
        settings.Payload = {"BenchPayloadKey012345678", "1234567890123456"};
        settings.ReceiptSecret = receiptSecret;
        server = std::make_shared<Server::Backend::BackendServer>(settings, dir / "backend.db",
                                                                  Platform::Paths::ContentDir());
        Server::GameFunctions::Register(*server);
        ticket = server->LoginWithCustomId("bench-device", true, {}).Value->SessionTicket;
    }
    ~SignedInBackend() {
        // Gives up this reference to the server before deleting its files; the error_code overload
        // keeps a failed removal from throwing out of the destructor.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A copy would share the directory, and the first one destroyed would delete it under the
    // other.
    SignedInBackend(const SignedInBackend&) = delete;
    SignedInBackend& operator=(const SignedInBackend&) = delete;

    // Set before the constructor body runs, which needs the path.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::to_string(std::random_device{}()));
    std::shared_ptr<Server::Backend::BackendServer> server;
    std::string ticket;
};
