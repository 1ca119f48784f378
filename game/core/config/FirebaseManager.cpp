/*
 * Serves remotely set game values with local fallbacks. Init starts the service, registers the
 * table's defaults under the enum names and begins a fetch; once the fetched values are activated,
 * IsRemoteConfigAvailable is set and the typed getters start to ask the service. Before that, and
 * when a value cannot be converted, they answer from the caller's default, with the table behind
 * it for int, float and text. IsAvalable says the service came up, while _initDone says only that
 * an Init attempt ended. A service or callback has to be set before Init for that run to use it.
 */
#include "game/core/config/FirebaseManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "game/core/config/OrlDefine.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "platform/text/CheckedNumber.h"

namespace Brisko::Analytics {

namespace {

using K = RemoteConfigKey;

// The registered value goes to the service, while the three fallbacks are used by the getters
// here. They may differ: refill_ads registers 0 but has an int fallback of 2.
struct KeyDefaults {
    RemoteConfigKey key;
    nlohmann::json registered;  // null: not registered with the service
    int intFallback;
    // Filled for keys such as vip_amount and stay_fee. Their intFallback is 0, so reading one of
    // them with GetIntConfig has no table value to fall back on.
    float floatFallback;
    std::string stringFallback;
};

// Key, default registered with the service, and the int, float and text fallbacks of the getters.
const std::vector<KeyDefaults>& Defaults() {
    // Rows must stand in the order of the enum, because Find uses the key's value as the row
    // number and does not compare the key field. A new enum value needs its row at the same
    // position, or the keys after it get their neighbour's fallbacks.
    static const std::vector<KeyDefaults> table{
        {K::test, nullptr, 0, 0.0f, {}},
        {K::progress_show_inter_ads,
         nlohmann::json(Orl::OrlDefine::Progress_Show_Inter_Ads),
         Orl::OrlDefine::Progress_Show_Inter_Ads,
         0.0f,
         {}},
        {K::time_show_inter_ads,
         nlohmann::json(Orl::OrlDefine::Time_Show_Inter_Ads),
         Orl::OrlDefine::Time_Show_Inter_Ads,
         0.0f,
         {}},
        {K::max_time_show_inter_ads,
         nlohmann::json(Orl::OrlDefine::Max_Time_Show_Inter_Ads),
         Orl::OrlDefine::Max_Time_Show_Inter_Ads,
         0.0f,
         {}},
        {K::time_reduce_inter_ads,
         nlohmann::json(Orl::OrlDefine::Time_Reduce_Inter_Ads),
         Orl::OrlDefine::Time_Reduce_Inter_Ads,
         0.0f,
         {}},
        {K::rate_unlock, nlohmann::json(Orl::OrlDefine::Rate_Unlock), Orl::OrlDefine::Rate_Unlock, 0.0f, {}},
        {K::rate_reshow2,
         nlohmann::json(Orl::OrlDefine::Rate_Reshow2),
         Orl::OrlDefine::Rate_Reshow2,
         0.0f,
         {}},
        {K::rate_reshow1,
         nlohmann::json(Orl::OrlDefine::Rate_Reshow1),
         Orl::OrlDefine::Rate_Reshow1,
         0.0f,
         {}},
        {K::quest_unlock,
         nlohmann::json(Orl::OrlDefine::Quest_Unlock),
         Orl::OrlDefine::Quest_Unlock,
         0.0f,
         {}},
        {K::quest_unlock_progress,
         nlohmann::json(Orl::OrlDefine::Quest_Unlock_Progress),
         Orl::OrlDefine::Quest_Unlock_Progress,
         0.0f,
         {}},
        {K::vip_unlock, nlohmann::json(Orl::OrlDefine::Vip_Unlock), Orl::OrlDefine::Vip_Unlock, 0.0f, {}},
        {K::vip_amount,
         nlohmann::json(Orl::OrlDefine::Vip_Amount),
         0,
         static_cast<float>(Orl::OrlDefine::Vip_Amount),
         {}},
        {K::offer_loop, nlohmann::json(Orl::OrlDefine::Offer_Loop), 0, 0.0f, Orl::OrlDefine::Offer_Loop},
        {K::daily_shop_offer, nlohmann::json(Orl::OrlDefine::Daily_Shop_Offer), 0, 0.0f,
         Orl::OrlDefine::Daily_Shop_Offer},
        {K::unlock_pubscale_game_view,
         nlohmann::json(Orl::OrlDefine::Unlock_Pubscale_Game_View),
         Orl::OrlDefine::Unlock_Pubscale_Game_View,
         0.0f,
         {}},
        {K::unlock_pubscale_room_upgrade,
         nlohmann::json(Orl::OrlDefine::Unlock_Pubscale_Room_Upgrade),
         Orl::OrlDefine::Unlock_Pubscale_Room_Upgrade,
         0.0f,
         {}},
        {K::unlock_pubscale_level_up,
         nlohmann::json(Orl::OrlDefine::Unlock_Pubscale_Level_Up),
         Orl::OrlDefine::Unlock_Pubscale_Level_Up,
         0.0f,
         {}},
        {K::afk_time, nlohmann::json(Orl::OrlDefine::AFK_Time), Orl::OrlDefine::AFK_Time, 0.0f, {}},
        {K::progress_show_afk_ads,
         nlohmann::json(Orl::OrlDefine::Progress_Show_AFK_Ads),
         Orl::OrlDefine::Progress_Show_AFK_Ads,
         0.0f,
         {}},
        {K::control, nlohmann::json(1), 1, 0.0f, {}},
        {K::rewards_inter_ads, nlohmann::json(Orl::OrlDefine::Rewards_Inter_Ads), 0, 0.0f,
         Orl::OrlDefine::Rewards_Inter_Ads},
        {K::countdown_inter_ads,
         nlohmann::json(Orl::OrlDefine::Countdown_Inter_Ads),
         Orl::OrlDefine::Countdown_Inter_Ads,
         0.0f,
         {}},
        {K::banner_unlock,
         nlohmann::json(Orl::OrlDefine::Banner_Unlock),
         Orl::OrlDefine::Banner_Unlock,
         0.0f,
         {}},
        {K::vip_interval,
         nlohmann::json(Orl::OrlDefine::VIP_Interval),
         Orl::OrlDefine::VIP_Interval,
         0.0f,
         {}},
        {K::character_movespd,
         nlohmann::json(Orl::OrlDefine::Character_Movespd),
         0,
         static_cast<float>(Orl::OrlDefine::Character_Movespd),
         {}},
        {K::client_movespd,
         nlohmann::json(Orl::OrlDefine::Client_Movespd),
         0,
         static_cast<float>(Orl::OrlDefine::Client_Movespd),
         {}},
        {K::vip_movespd,
         nlohmann::json(Orl::OrlDefine::VIP_Movespd),
         0,
         static_cast<float>(Orl::OrlDefine::VIP_Movespd),
         {}},
        {K::bonus_cash, nlohmann::json(Orl::OrlDefine::Bonus_Cash), Orl::OrlDefine::Bonus_Cash, 0.0f, {}},
        {K::entrance_fee,
         nlohmann::json(Orl::OrlDefine::Entrance_Fee),
         0,
         static_cast<float>(Orl::OrlDefine::Entrance_Fee),
         {}},
        {K::stay_fee,
         nlohmann::json(Orl::OrlDefine::Stay_Fee),
         0,
         static_cast<float>(Orl::OrlDefine::Stay_Fee),
         {}},
        {K::refill_ads, nlohmann::json(0), 2, 0.0f, {}},
        {K::free_currencies, nlohmann::json(0), 0, 0.0f, {}},
        {K::client_sleep, nlohmann::json(0), 0, 0.0f, {}},
        {K::client_sleepchance, nlohmann::json(0), 0, 0.0f, {}},
        {K::bonus_cash2, nlohmann::json(Orl::OrlDefine::Bonus_Cash), Orl::OrlDefine::Bonus_Cash, 0.0f, {}},
        {K::entrance_fee2,
         nlohmann::json(Orl::OrlDefine::Entrance_Fee),
         0,
         static_cast<float>(Orl::OrlDefine::Entrance_Fee),
         {}},
        {K::stay_fee2,
         nlohmann::json(Orl::OrlDefine::Stay_Fee),
         0,
         static_cast<float>(Orl::OrlDefine::Stay_Fee),
         {}},
        {K::client_sleep_unlock_progress, nlohmann::json(999), 0, 0.0f, {}},
        {K::collect_coin,
         nlohmann::json(Orl::OrlDefine::Unlock_Collect_All_Coin_Button),
         Orl::OrlDefine::Unlock_Collect_All_Coin_Button,
         0.0f,
         {}},
        {K::collect_coin_interval,
         nlohmann::json(Orl::OrlDefine::Interval_Collect_All_Coin_Button),
         Orl::OrlDefine::Interval_Collect_All_Coin_Button,
         0.0f,
         {}},
        {K::default_field_of_view, nlohmann::json(0.0), 0, static_cast<float>(0), {}},
        {K::shop_unlock, nlohmann::json(999), 999, 0.0f, {}},
        {K::worldmap_unlock, nlohmann::json(7), 7, 0.0f, {}},
        {K::staff_sleep_unlock, nlohmann::json(999), 999, 0.0f, {}},
        {K::staff_sleepchance, nlohmann::json(0), 0, 0.0f, {}},
        {K::pass_unlock, nlohmann::json(Orl::OrlDefine::Pass_Unlock), Orl::OrlDefine::Pass_Unlock, 0.0f, {}},
        {K::pass_duration,
         nlohmann::json(Orl::OrlDefine::Pass_Duration),
         Orl::OrlDefine::Pass_Duration,
         0.0f,
         {}},
        {K::pass_off_interval,
         nlohmann::json(Orl::OrlDefine::Pass_Off_Interval),
         Orl::OrlDefine::Pass_Off_Interval,
         0.0f,
         {}},
        {K::show_ATT, nlohmann::json(6), 6, 0.0f, {}},
        {K::liveops_unlock, nlohmann::json(63), 63, 0.0f, {}},
        {K::skip_rewarded_ads, nlohmann::json(false), 0, 0.0f, {}},
        {K::unlock_sei, nlohmann::json(Orl::OrlDefine::Unlock_SEI), Orl::OrlDefine::Unlock_SEI, 0.0f, {}},
        {K::unlock_offerwall,
         nlohmann::json(Orl::OrlDefine::Unlock_OfferWall),
         Orl::OrlDefine::Unlock_OfferWall,
         0.0f,
         {}},
        {K::enable_web3, nlohmann::json(false), 0, 0.0f, {}},
        {K::default_character, nlohmann::json(std::string("HostDefault")), 0, 0.0f,
         std::string("HostDefault")},
        {K::skilltree_unlock, nlohmann::json(24), 24, 0.0f, {}},
        {K::progress_show_offer, nlohmann::json(27), 27, 0.0f, {}},
    };
    return table;
}

const KeyDefaults* Find(RemoteConfigKey key) {
    const auto index = static_cast<std::size_t>(key);
    // A key past the end of the table gives null, which the default getters turn into 0, 0.0 or an
    // empty text.
    return index < Defaults().size() ? &Defaults()[index] : nullptr;
}

// Converts loosely typed remote values. Failures are thrown, and GetIntConfig catches them, logs
// them and uses its fallback.
int64_t AsInteger(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the signed 64-bit maximum also counts as an integer in nlohmann,
        // so the range still has to be checked.
        if (auto n = Platform::CheckedNumber::FromJson<int64_t>(value)) return *n;
        throw std::out_of_range("remote value is beyond a 64-bit integer");
    }
    // A fraction is cut toward zero, as before; beyond the range it is an error, not a wild cast.
    if (value.is_number_float()) {
        // Cutting comes before the range check: 7.9 gives 7 and -7.9 gives -7.
        if (auto n = Platform::CheckedNumber::FromDouble<int64_t>(std::trunc(value.get<double>()))) return *n;
        throw std::out_of_range("remote value is beyond a 64-bit integer");
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // stoll reads the leading number and ignores what follows, so "12s" gives 12. Text without a
    // leading number throws, as does one too large for 64 bits.
    if (value.is_string()) return std::stoll(value.get<std::string>());
    throw std::invalid_argument("remote value is not a number");
}

// Unlike AsInteger this takes no booleans: true throws here but gives 1 there.
double AsDouble(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return std::stod(value.get<std::string>());
    throw std::invalid_argument("remote value is not a number");
}

bool AsBool(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Any number other than zero is true, so 0.5 is true as well.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        // The match is exact and case matters. "True" fits neither list, falls through to the
        // throw and leaves GetBoolConfig with the caller's default.
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0" || text.empty()) return false;
    }
    throw std::invalid_argument("remote value is not a boolean");
}

std::string AsString(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Other types are written as JSON text, so 5 becomes "5" and false becomes "false". Strings
    // are returned above because dump would put quotes around them.
    return value.dump();
}

}  // namespace

FirebaseManager& FirebaseManager::Instance() {
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive at once.
    static struct Holder : FirebaseManager {
    } instance;
    return instance;
}

FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::SetService(std::shared_ptr<Platform::RemoteConfigService> service) {
    // The pointer is replaced without a lock, so this belongs before Init and before other threads
    // use the getters. An Init that has already succeeded does not start a newly set service.
    _service = std::move(service);
}

void FirebaseManager::SetOnAvailable(std::function<void()> onAvailable) {
    _onAvailable = std::move(onAvailable);
}

bool FirebaseManager::IsInitDone() const {
    return _initDone.load(std::memory_order_acquire);
}

// Does its work on the calling thread, so the returned future is already complete; only the fetch
// may go on afterwards. Completion does not mean success. After a failure IsAvalable stays false
// and a later call tries again, while after a success a later call just reports completion.
std::shared_future<void> FirebaseManager::Init(std::function<void()> onDone) {
    std::promise<void> done;
    std::shared_future<void> future = done.get_future().share();
    const auto finish = [&] {
        // The flag is set before the future and the callback are served, so whoever is woken by
        // either one already sees IsInitDone as true.
        _initDone.store(true, std::memory_order_release);
        done.set_value();
        if (onDone) onDone();
    };
    // An earlier call brought the service up. Only this caller's future and callback are served;
    // nothing is subscribed or fetched again, and _onAvailable is not called a second time.
    if (IsAvalable.load(std::memory_order_acquire)) {
        finish();
        return future;
    }
    try {
        // Keeps a service given through SetService and falls back to the local one otherwise. The
        // pointer stays set after a failed attempt, so a retry uses the same service.
        if (!_service) _service = std::make_shared<Platform::LocalRemoteConfigService>();
        if (!_service->CheckDependencies()) {
            Platform::Debug::LogError("Could not resolve all Firebase dependencies: Unavailable");
            finish();
            return future;
        }
        Platform::Debug::Log("Firebase default app: " + _service->DefaultAppName());
        _service->ReportUncaughtExceptionsAsFatal();
        _service->SubscribeTokenReceived(
            [this](const std::string& token) { FirebaseMessaging_TokenReceived(token); });
        // Comes before the flag on the next line: if registering the defaults throws, IsAvalable
        // stays false and a later Init can start over.
        InitRemoteConfig();
        IsAvalable.store(true, std::memory_order_release);
        // An exception from this callback is logged below, but IsAvalable is already true by then,
        // so the service still counts as up.
        if (_onAvailable) _onAvailable();
    } catch (const std::exception& e) {
        Platform::Debug::LogError(std::string("[FirebaseManager] Init: ") + e.what());
    }
    // Reached after success and after a caught exception alike, so waiting callers are released in
    // both cases.
    finish();
    return future;
}

void FirebaseManager::InitRemoteConfig() {
    // Values have already been activated, so neither the defaults nor the fetch are needed again.
    // While a first fetch is still running the flag is false and this does not stop a second one.
    if (IsRemoteConfigAvailable.load(std::memory_order_acquire)) return;
    std::map<std::string, nlohmann::json> defaults;
    // The table's null entry, test, is skipped, so the service gets no default for it. The others
    // are stored under their enum names, the same strings the getters ask for, so renaming an enum
    // value renames the remote key too.
    for (const KeyDefaults& entry : Defaults())
        if (!entry.registered.is_null()) defaults[std::string(Orl::EnumName(entry.key))] = entry.registered;
    // Registered before the fetch starts, so the service has its defaults by the time a result
    // arrives.
    _service->SetDefaults(std::move(defaults));
    FetchRemoteConfigAsync();
}

void FirebaseManager::FetchRemoteConfigAsync() {
    // The callback holds a bare this, so the manager has to outlive the fetch.
    _service->FetchAsync([this](const Platform::RemoteFetchResult& result) { FetchComplete(result); });
}

void FirebaseManager::FetchComplete(const Platform::RemoteFetchResult& result) {
    using R = Platform::RemoteFetchResult;
    // Task chooses just the log line. Whether values are activated depends on Status alone, in the
    // switch below.
    if (result.Task == R::TaskState::Cancelled)
        Platform::Debug::LogError("Fetch canceled.");
    else if (result.Task == R::TaskState::Faulted)
        Platform::Debug::LogError("Fetch encountered an error.");
    else
        Platform::Debug::Log("Fetch completed successfully!");
    if (!result.Message.empty()) Platform::Debug::LogWarning("[FirebaseManager] " + result.Message);

    switch (result.Status) {
        case R::LastFetchStatus::Pending:
            Platform::Debug::LogError("Latest Fetch call still pending.");
            // Leaves IsRemoteConfigAvailable as it was, as the failure case does. After a failed
            // first fetch the getters therefore keep using fallbacks, and nothing here schedules
            // another try.
            return;
        case R::LastFetchStatus::Failure:
            if (result.Reason == R::FailureReason::Throttled)
                Platform::Debug::LogError("Fetch throttled until " + std::to_string(result.ThrottledEndMs));
            else
                Platform::Debug::LogError("Fetch failed for unknown reason");
            return;
        case R::LastFetchStatus::Success:
            // The fetch time is copied into the callback because result is a reference that may be
            // gone when activation finishes.
            _service->ActivateAsync([this, fetchTime = result.FetchTimeMs] {
                Platform::Debug::Log("Remote data loaded and ready (last fetch time " +
                                     std::to_string(fetchTime) + ").");
                // Set only once activation is done, so a getter that sees true asks for activated
                // values. The release store pairs with the acquire loads in the getters. It also
                // comes before DisplayAllKeys, which prints the flag.
                IsRemoteConfigAvailable.store(true, std::memory_order_release);
                DisplayAllKeys();
            });
            return;
    }
}

// Zero means not set, both as an argument and as a remote value. For shop_unlock with a default of
// 0, the table gives 999; a remote "12" returns 12, a remote 0 returns 999, and 3000000000 does
// not fit an int, so it is logged and 999 is returned. A caller passing 5 gets 5 in place of 999.
int FirebaseManager::GetIntConfig(RemoteConfigKey key, int defaultValue) const {
    if (defaultValue == 0) defaultValue = GetIntDefaultConfig(key);
    if (!IsRemoteConfigAvailable.load(std::memory_order_acquire) || !_service) return defaultValue;
    try {
        const auto value = _service->GetValue(std::string(Orl::EnumName(key)));
        // A key without a value is treated as 0 and so takes the fallback on the next line.
        const int64_t number = value ? AsInteger(*value) : 0;
        if (number == 0) return defaultValue;
        // Out of the 32-bit range is a broken value, not a reason to wrap around.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw std::out_of_range("remote value out of range");
        return static_cast<int>(number);
    } catch (const std::exception& e) {
        Platform::Debug::LogError(e.what());
        return defaultValue;
    }
}

// Follows the same rule as GetIntConfig, with 0.0 meaning not set. For vip_amount a default of 0
// is replaced by the table's floatFallback.
float FirebaseManager::GetFloatConfig(RemoteConfigKey key, float defaultValue) const {
    if (defaultValue == 0.0f) defaultValue = GetFloatDefaultConfig(key);
    if (!IsRemoteConfigAvailable.load(std::memory_order_acquire) || !_service) return defaultValue;
    try {
        const auto value = _service->GetValue(std::string(Orl::EnumName(key)));
        const double number = value ? AsDouble(*value) : 0.0;
        if (number == 0.0) return defaultValue;
        // stod accepts "inf" and "nan". A NaN would slip through the size comparison, which is
        // false for it, so isfinite is needed too. A finite 1e39 is caught by the second test, as
        // it is beyond the float range.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            throw std::out_of_range("remote value out of range");
        return static_cast<float>(number);
    } catch (const std::exception& e) {
        std::fprintf(stdout, "%s\n", e.what());
        return defaultValue;
    }
}

// There is no table fallback here, since false is a real answer and cannot mean not set. The
// caller's default applies before activation and when conversion fails.
bool FirebaseManager::GetBoolConfig(RemoteConfigKey key, bool defaultValue) const {
    if (!IsRemoteConfigAvailable.load(std::memory_order_acquire) || !_service) return defaultValue;
    try {
        const auto value = _service->GetValue(std::string(Orl::EnumName(key)));
        // Once the values are active, a key the service does not know gives false, even if
        // defaultValue is true.
        return value ? AsBool(*value) : false;
    } catch (const std::exception& e) {
        Platform::Debug::LogError(e.what());
        return defaultValue;
    }
}

std::string FirebaseManager::GetStringConfig(RemoteConfigKey key, const std::string& defaultValue) const {
    // An empty argument asks for the table's text, so default_character gives "HostDefault" before
    // activation.
    const std::string fallback = defaultValue.empty() ? GetStringDefaultConfig(key) : defaultValue;
    if (!IsRemoteConfigAvailable.load(std::memory_order_acquire) || !_service) return fallback;
    try {
        const auto value = _service->GetValue(std::string(Orl::EnumName(key)));
        // An empty remote text is returned as it is, unlike the zero of the number getters, which
        // gives way to the fallback.
        return value ? AsString(*value) : std::string();
    } catch (const std::exception& e) {
        Platform::Debug::LogError(e.what());
        return fallback;
    }
}

// Looks only at the table, so it works without a service and before Init. A result of 0 can mean a
// row with 0 or a key without a row.
int FirebaseManager::GetIntDefaultConfig(RemoteConfigKey key) {
    const KeyDefaults* entry = Find(key);
    return entry ? entry->intFallback : 0;
}

float FirebaseManager::GetFloatDefaultConfig(RemoteConfigKey key) {
    const KeyDefaults* entry = Find(key);
    return entry ? entry->floatFallback : 0.0f;
}

std::string FirebaseManager::GetStringDefaultConfig(RemoteConfigKey key) {
    const KeyDefaults* entry = Find(key);
    return entry ? entry->stringFallback : std::string();
}

void FirebaseManager::DisplayAllKeys() const {
    std::string text =
        "Remote config (available: " +
        std::string(IsRemoteConfigAvailable.load(std::memory_order_acquire) ? "True" : "False") + ")";
    if (_service)
        for (const std::string& key : _service->Keys()) {
            const auto value = _service->GetValue(key);
            text += "\n" + key + ": " + (value ? AsString(*value) : std::string());
        }
    // The list is built first and logged in one call, which keeps it together when other threads
    // log too.
    Platform::Debug::Log(text);
}

void FirebaseManager::FirebaseMessaging_TokenReceived(const std::string&) {
    // Records only that a token came; the parameter is left unnamed and its text stays out of the
    // log.
    Platform::Debug::Log("[FirebaseManager] Received a messaging registration token");
}

void FirebaseManager::ResetForTests() {
    // The fetch worker reads _service; let it finish before the pointer goes.
    if (auto local = std::dynamic_pointer_cast<Platform::LocalRemoteConfigService>(_service)) local->Join();
    _service.reset();
    _onAvailable = nullptr;
    // The flags are cleared last, so a fetch that completes during Join and sets
    // IsRemoteConfigAvailable does not leave it true for the next test.
    _initDone.store(false);
    IsAvalable.store(false);
    IsRemoteConfigAvailable.store(false);
}

}  // namespace Brisko::Analytics
