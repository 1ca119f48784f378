#pragma once
// The embedded server the shop tests buy from: a fresh folder with its database, the game's
// functions, a receipt secret, and one signed-in player whose calls the store and the purchase
// facade make.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServer.h"
#include "tests/platform/storage/StorageTestDir.h"

namespace ShopTest {

class ShopServer {
public:
    explicit ShopServer(const std::string& player) {
        Platform::Backend::BackendSettings settings;
        settings.PasswordIterations = 1000;
        settings.Payload = {"TestPayloadKey0123456789", "1029384756102938"};
        settings.ReceiptSecret = "TestReceiptSecret-0123456789abcdef";
        settings.StartingQuorBalance = 1.0;  // tokens for a few token purchases
        server = std::make_shared<Server::Backend::BackendServer>(settings, dir.path() / "backend.db",
                                                                  Platform::Paths::ContentDir());
        Server::GameFunctions::Register(*server);
        ticket = server->LoginWithCustomId(player, true, {}).Value->SessionTicket;
    }

    // Runs a host function as the player and hands back its answer (none when the call failed).
    void Answer(const std::string& name, const nlohmann::json& arg,
                const std::function<void(std::optional<nlohmann::json>)>& answer) const {
        auto outcome = server->ExecuteFunction(ticket, name, arg, Server::Backend::FunctionRoad::Host);
        answer(outcome.Value);
    }
    const std::filesystem::path& Dir() const { return dir.path(); }

    StorageTestDir dir;
    std::shared_ptr<Server::Backend::BackendServer> server;
    std::string ticket;
};

}  // namespace ShopTest
