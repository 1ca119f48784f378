/*
 * Carries a named request over HTTP or to the hosted backend and reduces whatever comes back to a
 * RawAnswer, which the header's Read and Finish turn into a typed response. Both roads are
 * coroutines of one shape: check the name and the target, show the overlay, start the call with a
 * callback that fills a shared slot, wait until the slot is done, then hide the overlay. The login
 * data, the client and the backend live in function-local statics, so every call shares them.
 */
#include "kit/backend/APIManager.h"

#include <cctype>
#include <memory>

#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/Clock.h"
#include "platform/net/HttpClient.h"

namespace Brisko::PlayFabAPI {

using Platform::Async::Task;

namespace {

constexpr const char* kNoName = "Function name can't null";

struct LoginData {
    std::string playFabId;
    std::string sessionTicket;
    std::optional<Platform::Backend::LoginResult> loginResult;
};

LoginData& Login() {
    static LoginData data;
    return data;
}

struct Roads {
    // Not owned; null stands for the shared client, which Http() then picks.
    Platform::HttpClient* http = nullptr;
    std::shared_ptr<Platform::Backend::IHostedBackend> backend;
};

Roads& R() {
    static Roads roads;
    return roads;
}

// Compares addresses only and never dereferences the argument, so a client that is already
// destroyed may be passed.
bool StillInUse(const Platform::HttpClient* client) {
    return R().http ? R().http == client : client == &Platform::HttpClient::Shared();
}

void ShowOverlay(bool showLoading, LoadingOption opt) {
    if (showLoading && APIManager::LoadingOverlay.Show) APIManager::LoadingOverlay.Show(opt);
}
void HideOverlay(bool showLoading) {
    if (showLoading && APIManager::LoadingOverlay.Hide) APIManager::LoadingOverlay.Hide();
}

// Runs its action unless dismissed: the clean-up of a wait that never resumed.
class PendingGuard {
public:
    explicit PendingGuard(std::function<void()> action) : _action(std::move(action)) {}
    ~PendingGuard() {
        if (_action) _action();
    }
    // A copy would hold the same action and run it a second time, cancelling and hiding twice.
    PendingGuard(const PendingGuard&) = delete;
    PendingGuard& operator=(const PendingGuard&) = delete;
    void Dismiss() { _action = nullptr; }

private:
    std::function<void()> _action;
};

RawAnswer Failure(std::string error) {
    RawAnswer failure;
    failure.error = std::move(error);
    return failure;
}

// Logs here and sets logged, so that Finish doesn't report the same failure again.
RawAnswer NoName() {
    Game::Log::Error(kNoName);
    RawAnswer a;
    a.error = kNoName;
    a.logged = true;
    return a;
}

// An empty body still counts as ok but leaves text unset, which Read turns into a "No response"
// error.
RawAnswer ReadHttp(const std::string& name, const Platform::HttpResponse& r) {
    if (!r.Ok()) return Failure(r.errorMessage.empty() ? Platform::ToString(r.error) : r.errorMessage);
    RawAnswer answer;
    answer.ok = true;
    Game::Log::Info("Response: " + name + " (" + std::to_string(r.body.size()) + " bytes)");
    if (!r.body.empty()) answer.text = r.body;
    return answer;
}

}  // namespace

void APIManager::SetLoginData(std::string playFabId, std::string sessionTicket,
                              Platform::Backend::LoginResult loginResult) {
    auto& d = Login();
    d.playFabId = std::move(playFabId);
    d.sessionTicket = std::move(sessionTicket);
    d.loginResult = std::move(loginResult);
}

const std::string& APIManager::CurrentPlayFabId() {
    return Login().playFabId;
}
const std::string& APIManager::SessionTicket() {
    return Login().sessionTicket;
}
const std::optional<Platform::Backend::LoginResult>& APIManager::GetLoginResult() {
    return Login().loginResult;
}

void APIManager::SetHttpClient(Platform::HttpClient* client) {
    R().http = client;
}

Platform::HttpClient& APIManager::Http() {
    // A client set from outside is returned as it is; only the shared one is attached to the frame
    // loop here.
    if (R().http) return *R().http;
    auto& shared = Platform::HttpClient::Shared();
    shared.AttachToFrameLoop();  // once; the frame loop then polls it
    return shared;
}

void APIManager::SetBackend(std::shared_ptr<Platform::Backend::IHostedBackend> backend) {
    R().backend = std::move(backend);
}
// Borrowed pointer: SetBackend or ResetForTests may destroy the backend behind it, so code that
// keeps it across a wait should hold SharedBackend() instead.
Platform::Backend::IHostedBackend* APIManager::Backend() {
    return R().backend.get();
}
std::shared_ptr<Platform::Backend::IHostedBackend> APIManager::SharedBackend() {
    return R().backend;
}

void APIManager::ResetForTests() {
    Login() = LoginData{};
    R() = Roads{};
    AzureHost.reset();
    LoadingOverlay = {};
    APIRequest::Version.clear();
}

// True for blank text and for a bare JSON null: in "  null " the trim leaves b = 2 and e = 6, and
// the four characters between are null. A quoted "null" is a real string and passes as an answer.
bool APIManager::IsNothing(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return b == e || std::string_view(text).substr(b, e - b) == "null";
}

// The strings are taken by value because the coroutine frame must own them across the wait.
Task<RawAnswer> APIManager::PostToHost(std::string name, std::string body, bool showLoading,
                                       LoadingOption opt, int customTimeout) {
    if (name.empty()) co_return NoName();
    // Only the name and the size: bodies carry tickets, models and payloads.
    // Routine traffic: the log file keeps it, the terminal shows only problems.
    Game::Log::Info("Request: " + name + " (" + std::to_string(body.size()) + " bytes)");
    // Looked up before the overlay is shown, so this early return has nothing to hide.
    const auto url = AzureHost ? AzureHost->GetUrl(name) : std::nullopt;
    if (!url) co_return Failure("No address in the host table for " + name);
    ShowOverlay(showLoading, opt);

    struct Slot {
        bool done = false;
        Platform::HttpResponse response;
    };
    // Shared with the callback, whose copy keeps the slot alive if this frame is unwound before
    // the answer comes.
    auto slot = std::make_shared<Slot>();
    const double timeout = customTimeout != 0 ? customTimeout : _timeout;
    auto& http = Http();
    const int id = http.PostJson(*url, std::move(body), timeout, [slot](const Platform::HttpResponse& r) {
        slot->response = r;
        slot->done = true;
    });
    {
        // When the caller's scope ends mid-wait the frame is unwound: drop the transfer and the
        // overlay with it.
        // The client may have been dropped or replaced meanwhile (a test's teardown, a new
        // client): a transfer of a client no longer in use is not cancelled through it.
        PendingGuard guard{[client = &http, id, showLoading] {
            if (StillInUse(client)) client->Cancel(id);
            HideOverlay(showLoading);
        }};
        // A named wait: temporaries inside a co_await expression are not safe with every compiler.
        Slot* raw = slot.get();
        Platform::Async::WaitUntil wait([raw] { return raw->done; });
        co_await wait;
        // The transfer is over, so the guard must not cancel it; the overlay is hidden once,
        // below.
        guard.Dismiss();
    }
    HideOverlay(showLoading);

    co_return ReadHttp(name, slot->response);
}

Task<RawAnswer> APIManager::RunCloudFunction(std::string name, nlohmann::json argument, bool showLoading,
                                             LoadingOption opt) {
    if (name.empty()) co_return NoName();
    Game::Log::Info("Request: " + name);
    // A copy of the pointer keeps the backend alive through the wait even if SetBackend replaces
    // it meanwhile.
    auto backend = R().backend;
    if (!backend) co_return Failure("No hosted backend");
    ShowOverlay(showLoading, opt);

    struct Slot {
        bool done = false;
        RawAnswer answer;
    };
    auto slot = std::make_shared<Slot>();
    try {
        backend->ExecuteFunction(
            name, argument,
            [slot](const Platform::Backend::FunctionResult& fr) {
                // The first outcome wins: after an answer, an error, a time-out or an unwound
                // wait, later callbacks change nothing.
                if (slot->done) return;
                auto& a = slot->answer;
                a.ok = true;
                // The raw text is preferred over dumping the parsed value; a null Result without
                // raw text leaves text unset.
                if (fr.RawResult)
                    a.text = *fr.RawResult;
                else if (!fr.Result.is_null())
                    a.text = fr.Result.dump();
                // With no value to read, the whole result record goes into the error text, so the
                // log shows what the function did return.
                if (!a.text) {
                    nlohmann::json record;
                    to_json(record, fr);
                    a.missingSuffix = record.dump();
                }
                Game::Log::Info("Response: " + fr.FunctionName + " (" +
                                std::to_string(a.text ? a.text->size() : 0) + " bytes)");
                slot->done = true;
            },
            [slot](const Platform::Backend::BackendError& e) {
                if (slot->done) return;
                slot->answer.error = e.Message.empty() ? e.Report() : e.Message;
                slot->done = true;
            });
    } catch (const std::exception& e) {
        // A throw while starting the call becomes an ordinary failed answer, and done lets the
        // wait below end without running to the deadline.
        slot->answer.error = e.what();
        slot->done = true;
    }
    // Counted from after the call is started: at clock 100 the wait gives up at 130.
    const double deadline = Platform::Clock::NowSeconds() + kCloudFunctionLimitSeconds;
    {
        PendingGuard guard{[slot, showLoading] {
            slot->done = true;  // a late answer is dropped
            HideOverlay(showLoading);
        }};
        Slot* raw = slot.get();
        Platform::Async::WaitUntil wait(
            [raw, deadline] { return raw->done || Platform::Clock::NowSeconds() >= deadline; });
        co_await wait;
        guard.Dismiss();
    }
    // Still not done means the deadline ended the wait. Setting done first shuts out a late
    // callback, which would otherwise write into the slot after the time-out.
    if (!slot->done) {
        slot->done = true;
        slot->answer = Failure("Request timeout");
    }
    HideOverlay(showLoading);
    co_return slot->answer;
}

}  // namespace Brisko::PlayFabAPI
