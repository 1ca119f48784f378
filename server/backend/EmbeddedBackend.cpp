#include "server/backend/EmbeddedBackend.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

namespace {

// Runs the action on the main thread after the given frames, then until the deadline has passed.
void PostAfter(int frames, double dueSeconds, std::function<void()> action) {
    if (frames > 0) {
        MainThread::Post([frames, dueSeconds, action = std::move(action)]() mutable {
            PostAfter(frames - 1, dueSeconds, std::move(action));
        });
        return;
    }
    if (dueSeconds > 0 && Clock::NowSeconds() < dueSeconds) {
        MainThread::Post([dueSeconds, action = std::move(action)]() mutable {
            PostAfter(0, dueSeconds, std::move(action));
        });
        return;
    }
    MainThread::Post(std::move(action));
}

class PlatformCallsOnly final : public IServerSetup {
public:
    void Apply(BackendServer&) override {}
};

std::shared_ptr<IServerSetup>& DefaultServerSetup() {
    static std::shared_ptr<IServerSetup> setup = std::make_shared<PlatformCallsOnly>();
    return setup;
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(std::shared_ptr<BackendServer> server) : _server(std::move(server)) {}

std::filesystem::path EmbeddedBackend::MoveDatabaseAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        auto aside = file;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) return {};
        // The journal files belong to the old database; a new one must not replay them.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            auto side = file;
            side += suffix;
            auto sideAside = aside;
            sideAside += suffix;
            std::error_code sec;
            if (std::filesystem::exists(side, sec)) std::filesystem::rename(side, sideAside, sec);
        }
        return aside;
    }
    return {};
}

std::shared_ptr<BackendServer> EmbeddedBackend::OpenServerAt(const std::filesystem::path& dir,
                                                             const std::filesystem::path& contentDir) {
    const auto file = dir / "backend.db";
    std::shared_ptr<BackendServer> server;
    try {
        server = std::make_shared<BackendServer>(BackendSettings::Load(dir), file, contentDir);
    } catch (const std::exception& e) {
        // A database that cannot be opened is kept for a look and replaced by a new one; the game
        // then uploads its local progress again, as it does when the file is missing.
        // Only a damaged file goes aside: a full disk or a lock says nothing against its contents.
        const std::string why = e.what();
        // A database of another schema or of a newer version is refused before anything is
        // written to it: it goes aside whole, like a damaged one, instead of locking the player out.
        const bool foreign = dynamic_cast<const StoreSchemaRefused*>(&e) != nullptr;
        // A link is never opened (it could name any file); the link itself goes aside.
        std::error_code linkError;
        const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(file, linkError));
        const bool damaged = foreign || link || why.find("not a database") != std::string::npos ||
                             why.find("malformed") != std::string::npos ||
                             why.find("corrupt") != std::string::npos;
        const auto aside = damaged ? MoveDatabaseAside(file) : std::filesystem::path();
        if (!aside.empty()) {
            Debug::LogError(
                fmt::format("The backend database could not be opened ({}); it is kept as {} and a "
                            "new one is made",
                            e.what(), aside.filename().string()));
            try {
                server = std::make_shared<BackendServer>(BackendSettings::Load(dir), file, contentDir);
            } catch (const std::exception& again) {
                Debug::LogError(
                    fmt::format("A new backend database could not be made either ({})", again.what()));
            }
        } else {
            Debug::LogError(fmt::format("The backend database could not be opened ({})", e.what()));
        }
        if (!server) {
            Debug::LogError("The backend runs in memory for this session: sign-in data is not kept");
            server = std::make_shared<BackendServer>(BackendSettings::Load(dir), ":memory:", contentDir);
        }
    }
    DefaultServerSetup()->Apply(*server);
    return server;
}

std::shared_ptr<BackendServer> EmbeddedBackend::OpenDefaultServer() {
    return OpenServerAt(Paths::DataDir(), Paths::ContentDir());
}

void EmbeddedBackend::SetDefaultServerSetup(std::shared_ptr<IServerSetup> setup) {
    DefaultServerSetup() = setup ? std::move(setup) : std::make_shared<PlatformCallsOnly>();
}

std::string EmbeddedBackend::TitleId() const {
    return _server->Settings().TitleId;
}

bool EmbeddedBackend::IsClientLoggedIn() const {
    std::lock_guard lock(_session->mutex);
    return !_session->ticket.empty();
}

std::string EmbeddedBackend::SessionTicket() const {
    return Ticket();
}

std::string EmbeddedBackend::Ticket() const {
    std::lock_guard lock(_session->mutex);
    return _session->ticket;
}

std::string EmbeddedBackend::CurrentPlayerId() const {
    std::lock_guard lock(_session->mutex);
    return _session->playerId;
}

void EmbeddedBackend::AdoptSession(const std::string& playerId, const std::string& sessionTicket) {
    std::lock_guard lock(_session->mutex);
    _session->playerId = playerId;
    _session->ticket = sessionTicket;
}

void EmbeddedBackend::ForgetSession() {
    AdoptSession({}, {});
}

template <class T>
void EmbeddedBackend::Deliver(std::vector<std::string> operations, Outcome<T> outcome,
                              ResultCallback<T> onSuccess, ErrorCallback onError) {
    DeliverWith<T>(_faults.Take(operations), std::move(outcome), std::move(onSuccess), std::move(onError));
}

template <class T>
void EmbeddedBackend::DeliverWith(std::optional<FaultRule> fault, Outcome<T> outcome,
                                  ResultCallback<T> onSuccess, ErrorCallback onError) {
    int frames = 0;
    double due = 0;
    if (fault) {
        if (fault->Kind == FaultKind::NoAnswer) return;
        if (fault->Kind == FaultKind::Error) outcome = Outcome<T>::Failure(fault->Error);
        if (fault->Kind == FaultKind::Malformed)
            outcome = Outcome<T>::Failure(BackendErrorCode::InternalError, "The answer could not be read");
        frames = fault->LatencyFrames;
        if (fault->LatencyMs > 0) due = Clock::NowSeconds() + fault->LatencyMs / 1000.0;
    }
    PostAfter(frames, due,
              [outcome = std::move(outcome), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
                  if (outcome.Ok()) {
                      if (onSuccess) onSuccess(*outcome.Value);
                  } else if (onError) {
                      onError(outcome.Error);
                  }
              });
}

void EmbeddedBackend::DeliverLogin(const char* operation, Outcome<LoginResult> outcome,
                                   ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    // The client takes the session when the answer reaches it, as a networked client would.
    auto session = _session;
    auto wrapped = [session, onSuccess = std::move(onSuccess)](const LoginResult& r) {
        {
            std::lock_guard lock(session->mutex);
            session->playerId = r.PlayFabId;
            session->ticket = r.SessionTicket;
        }
        if (onSuccess) onSuccess(r);
    };
    Deliver<LoginResult>({operation}, std::move(outcome), std::move(wrapped), std::move(onError));
}

void EmbeddedBackend::LoginWithCustomId(const std::string& customId, bool createAccount,
                                        const CombinedInfoRequest& info,
                                        ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    DeliverLogin("LoginWithCustomId", _server->LoginWithCustomId(customId, createAccount, info),
                 std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::LoginWithEmailAddress(const std::string& email, const std::string& password,
                                            const CombinedInfoRequest& info,
                                            ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    DeliverLogin("LoginWithEmailAddress", _server->LoginWithEmailAddress(email, password, info),
                 std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::RegisterWithEmailAddress(const std::string& email, const std::string& password,
                                               const std::optional<std::string>& displayName,
                                               const CombinedInfoRequest& info,
                                               ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    DeliverLogin("RegisterWithEmailAddress",
                 _server->RegisterWithEmailAddress(email, password, displayName, info), std::move(onSuccess),
                 std::move(onError));
}

void EmbeddedBackend::LoginWithIdentityToken(IdentityProvider provider, const std::string& token,
                                             bool createAccount, const CombinedInfoRequest& info,
                                             ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    DeliverLogin("LoginWithIdentityToken",
                 _server->LoginWithIdentityToken(provider, token, createAccount, info), std::move(onSuccess),
                 std::move(onError));
}

void EmbeddedBackend::LinkCustomId(const std::string& customId, bool forceLink,
                                   ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"LinkCustomId"}, _server->LinkCustomId(Ticket(), customId, forceLink),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::UnlinkCustomId(const std::string& customId, ResultCallback<Empty> onSuccess,
                                     ErrorCallback onError) {
    Deliver<Empty>({"UnlinkCustomId"}, _server->UnlinkCustomId(Ticket(), customId), std::move(onSuccess),
                   std::move(onError));
}

void EmbeddedBackend::LinkIdentityToken(IdentityProvider provider, const std::string& token, bool forceLink,
                                        ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"LinkIdentityToken"}, _server->LinkIdentityToken(Ticket(), provider, token, forceLink),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::UnlinkIdentity(IdentityProvider provider, ResultCallback<Empty> onSuccess,
                                     ErrorCallback onError) {
    Deliver<Empty>({"UnlinkIdentity"}, _server->UnlinkIdentity(Ticket(), provider), std::move(onSuccess),
                   std::move(onError));
}

void EmbeddedBackend::AddUsernamePassword(const std::string& username, const std::string& email,
                                          const std::string& password, ResultCallback<Empty> onSuccess,
                                          ErrorCallback onError) {
    Deliver<Empty>({"AddUsernamePassword"}, _server->AddUsernamePassword(Ticket(), username, email, password),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::AddOrUpdateContactEmail(const std::string& email, ResultCallback<Empty> onSuccess,
                                              ErrorCallback onError) {
    Deliver<Empty>({"AddOrUpdateContactEmail"}, _server->AddOrUpdateContactEmail(Ticket(), email),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::RemoveContactEmail(ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"RemoveContactEmail"}, _server->RemoveContactEmail(Ticket()), std::move(onSuccess),
                   std::move(onError));
}

void EmbeddedBackend::SendAccountRecoveryEmail(const std::string& email, const std::string& emailTemplateId,
                                               ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"SendAccountRecoveryEmail"}, _server->SendAccountRecoveryEmail(email, emailTemplateId),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError) {
    Deliver<UserAccountInfo>({"GetAccountInfo"}, _server->GetAccountInfo(Ticket()), std::move(onSuccess),
                             std::move(onError));
}

void EmbeddedBackend::GetPlayerProfile(const std::string& playerId,
                                       const PlayerProfileViewConstraints& constraints,
                                       ResultCallback<PlayerProfile> onSuccess, ErrorCallback onError) {
    Deliver<PlayerProfile>({"GetPlayerProfile"}, _server->GetPlayerProfile(Ticket(), playerId, constraints),
                           std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::UpdateUserTitleDisplayName(const std::string& displayName,
                                                 ResultCallback<std::string> onSuccess,
                                                 ErrorCallback onError) {
    Deliver<std::string>({"UpdateUserTitleDisplayName"},
                         _server->UpdateUserTitleDisplayName(Ticket(), displayName), std::move(onSuccess),
                         std::move(onError));
}

void EmbeddedBackend::GetTitleData(const std::vector<std::string>& keys,
                                   ResultCallback<std::map<std::string, std::string>> onSuccess,
                                   ErrorCallback onError) {
    Deliver<std::map<std::string, std::string>>({"GetTitleData"}, _server->GetTitleData(Ticket(), keys),
                                                std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetUserData(const std::vector<std::string>& keys, ResultCallback<UserDataMap> onSuccess,
                                  ErrorCallback onError) {
    Deliver<UserDataMap>({"GetUserData"}, _server->GetUserData(Ticket(), DataScope::User, keys),
                         std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetUserReadOnlyData(const std::vector<std::string>& keys,
                                          ResultCallback<UserDataMap> onSuccess, ErrorCallback onError) {
    Deliver<UserDataMap>({"GetUserReadOnlyData"}, _server->GetUserData(Ticket(), DataScope::ReadOnly, keys),
                         std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::UpdateUserData(const std::map<std::string, std::string>& data,
                                     const std::vector<std::string>& keysToRemove,
                                     ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"UpdateUserData"}, _server->UpdateUserData(Ticket(), data, keysToRemove),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                             ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    Deliver<Empty>({"UpdatePlayerStatistics"}, _server->UpdatePlayerStatistics(Ticket(), statistics),
                   std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetPlayerStatistics(const std::vector<std::string>& names,
                                          ResultCallback<std::vector<StatisticValue>> onSuccess,
                                          ErrorCallback onError) {
    Deliver<std::vector<StatisticValue>>({"GetPlayerStatistics"},
                                         _server->GetPlayerStatistics(Ticket(), names), std::move(onSuccess),
                                         std::move(onError));
}

void EmbeddedBackend::GetLeaderboard(const std::string& statisticName, int startPosition,
                                     std::optional<int> maxResultsCount,
                                     ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                     ErrorCallback onError) {
    Deliver<std::vector<LeaderboardEntry>>(
        {"GetLeaderboard"}, _server->GetLeaderboard(Ticket(), statisticName, startPosition, maxResultsCount),
        std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                                 ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                                 ErrorCallback onError) {
    Deliver<std::vector<LeaderboardEntry>>(
        {"GetLeaderboardAroundPlayer"},
        _server->GetLeaderboardAroundPlayer(Ticket(), statisticName, maxResultsCount), std::move(onSuccess),
        std::move(onError));
}

void EmbeddedBackend::GetTime(ResultCallback<int64_t> onSuccess, ErrorCallback onError) {
    Deliver<int64_t>({"GetTime"}, _server->GetTime(Ticket()), std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::ExecuteFunction(const std::string& functionName, const nlohmann::json& argument,
                                      ResultCallback<FunctionResult> onSuccess, ErrorCallback onError) {
    const auto started = std::chrono::steady_clock::now();
    auto outcome = _server->ExecuteFunction(Ticket(), functionName, argument, FunctionRoad::Cloud);
    const auto plain = BackendServer::PlainFunctionName(functionName);
    Outcome<FunctionResult> result;
    if (outcome.Ok()) {
        FunctionResult fr;
        fr.FunctionName = functionName;
        fr.Result = std::move(*outcome.Value);
        fr.ExecutionTimeMilliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count();
        result = Outcome<FunctionResult>::Success(std::move(fr));
    } else {
        result = Outcome<FunctionResult>::Failure(outcome.Error);
    }
    // A damaged answer reaches the caller as unreadable result text.
    auto fault = _faults.Take({"ExecuteFunction", plain});
    if (fault && fault->Kind == FaultKind::Malformed && result.Ok()) {
        const auto text = result.Value->Result.dump();
        result.Value->RawResult = text.substr(0, text.size() / 2);
        result.Value->Result = nullptr;
        fault->Kind = FaultKind::None;
    }
    DeliverWith<FunctionResult>(std::move(fault), std::move(result), std::move(onSuccess),
                                std::move(onError));
}

}  // namespace Server::Backend
