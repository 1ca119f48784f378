#pragma once
// The game's own server functions, run by the embedded backend: the cloud functions (account
// deletion and restore, the wallet and partner-quest functions) and the function-host functions
// (model sync, mailbox, token purchase, the mail tool). Server rules live here: prices come from
// the server's catalogue, quest progress is checked against what can have happened, rewards are
// granted once, administrator tools need the role.
#include "server/backend/BackendServer.h"

namespace Server {

using Server::Backend::BackendServer;

class GameFunctions {
public:
    static void Register(BackendServer& server);

    // "yyyy/MM/dd HH:mm:ss" (UTC) of a time in ms since 1970, and back (none when malformed).
    static std::string FormatMailDate(int64_t ms);
    static std::optional<int64_t> ParseMailDate(const std::string& text);

    // The player's wallet record (created with the starting balance when missing), and its save.
    static nlohmann::json LoadWalletRecord(Backend::FunctionContext& ctx, const std::string& playerId);
    static void SaveWalletRecord(Backend::FunctionContext& ctx, const std::string& playerId,
                                 const nlohmann::json& wallet);
    // The number a client sent encrypted in "EncryptData" with the shared payload key; none when
    // it is missing, cannot be decrypted or is not a number.
    static std::optional<double> ReadEncryptedNumber(Backend::FunctionContext& ctx,
                                                     const nlohmann::json& arg);
};

}  // namespace Server
