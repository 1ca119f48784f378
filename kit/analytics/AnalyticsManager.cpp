/*
 * Routes the game's events to an analytics service, a social SDK and an attribution SDK. Most
 * named methods build a parameter list and hand it to LogEvent, which sends at once when the
 * service is ready and otherwise queues. FlushPendingEvents replays that queue once, in order.
 * What goes to the service is also recorded in a ring of recent events, which the inspection
 * methods read together with the queue. All of this lives in one static State without a lock, so
 * calls have to stay on one thread.
 */
#include "kit/analytics/AnalyticsManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>

#include "kit/analytics/AppsFlyerManager.h"
#include "kit/analytics/FBManager.h"
#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "platform/storage/KeyValueStore.h"

namespace Brisko::Analytics {

namespace {

// ready decides whether LogEvent sends or queues, while _queueFlushed records that the single
// flush has happened and ends queuing for good. sent keeps at most kMaxKeptEvents events.
struct State {
    std::shared_ptr<Platform::IAnalyticsService> service;
    bool ready = false;
    bool _queueFlushed = false;
    std::deque<QueuedEvent> _pendingEvents;
    uint64_t pendingDropped = 0;
    SentEventRing sent{AnalyticsManager::kMaxKeptEvents};
};
State& S() {
    static State s;
    return s;
}

// Longest text value the service takes.
constexpr size_t kMaxTextValue = 99;
// More fields than any catalogue event has; the rest of a longer list is not sent.
constexpr size_t kMaxFields = 48;

// These texts go out as the value of play_mode, so changing one splits the reported data into old
// and new names.
const char* ModeName(GameplayMode mode) {
    switch (mode) {
        case GameplayMode::Moorvale:
            return "Moorvale";
        case GameplayMode::MountainMoorvale:
            return "MountainMoorvale";
        default:
            return "None";
    }
}

std::string PlayMode() {
    return ModeName(AnalyticsManager::GetLevelModeFromHotel());
}

std::string HotelText(int world) {
    return "Hotel" + std::to_string(world);
}

// Sends to the analytics service, in order, the fields that pass; records what went.
void SendToService(const std::string& eventID, const std::vector<Param>* params) {
    // The record slot is taken before the service is looked at, so an event is recorded even when
    // no service is set.
    auto& s = S();
    SentEvent& kept = s.sent.NextSlot();
    kept.Name.assign(eventID);
    // The slot's parameters are assigned over, so that their buffers are reused.
    size_t keptCount = 0;
    // Overwrites the slot's old parameters from the front and appends only when they run out. If
    // the slot held five and three are kept now, the last two are popped after the loop.
    const auto keep = [&kept, &keptCount](const Param& p) {
        if (keptCount < kept.Params.size())
            kept.Params[keptCount] = p;
        else
            kept.Params.push_back(p);
        ++keptCount;
    };
    std::array<Platform::AnalyticsField, kMaxFields> fields;
    size_t n = 0;
    if (params) {
        for (const auto& p : *params) {
            if (p.ParamName.empty()) continue;
            // Length counts bytes, not characters: 99 pass, 100 don't. Only the offending field is
            // left out; the rest of the event still goes.
            if (p.ParamType == ParamType::TypeString &&
                (p.ValueString.empty() || p.ValueString.size() > kMaxTextValue)) {
                Game::Log::Warning("Invalid param value " + p.ValueString);
                continue;
            }
            // Tested after the skips and before the write, so only accepted fields use up the 48
            // places and the array is never overrun. keep comes later still, so the record holds
            // just the fields that were sent.
            if (n == fields.size()) break;
            switch (p.ParamType) {
                case ParamType::TypeInt:
                    fields[n++] = Platform::AnalyticsField::OfInt(p.ParamName, p.ValueInt);
                    break;
                case ParamType::TypeString:
                    fields[n++] = Platform::AnalyticsField::OfText(p.ParamName, p.ValueString);
                    break;
                case ParamType::TypeDouble:
                    fields[n++] = Platform::AnalyticsField::OfDouble(p.ParamName, p.ValueDouble);
                    break;
            }
            keep(p);
        }
    }
    while (kept.Params.size() > keptCount) kept.Params.pop_back();
    if (s.service) s.service->LogEvent(eventID, std::span<const Platform::AnalyticsField>(fields.data(), n));
}

// Builds a JSON object from the parameters under the same name and text limits as SendToService,
// but skips bad texts without a warning, since that function has already logged them. As it is an
// object, a repeated name keeps only its last value. Does nothing until the social SDK is
// initialized.
void SendToSocial(const std::string& name, const std::vector<Param>* params) {
    auto& social = FBManager::Instance();
    if (!social.IsInitialized()) return;
    nlohmann::json map = nlohmann::json::object();
    if (params) {
        for (const auto& p : *params) {
            if (p.ParamName.empty()) continue;
            switch (p.ParamType) {
                case ParamType::TypeInt:
                    map[p.ParamName] = p.ValueInt;
                    break;
                case ParamType::TypeDouble:
                    map[p.ParamName] = p.ValueDouble;
                    break;
                case ParamType::TypeString:
                    // This continue belongs to the for loop, not the switch, so the whole
                    // parameter is skipped.
                    if (p.ValueString.empty() || p.ValueString.size() > kMaxTextValue) continue;
                    map[p.ParamName] = p.ValueString;
                    break;
            }
        }
    }
    social.Sdk().LogAppEvent(name, map);
}

// Makes no check of its own that attribution is initialized; LogEventGgFbAf does that before
// calling.
void SendToAttribution(const std::string& name, const Platform::IAttributionSdk::TextMap& values = {}) {
    AppsFlyerManager::Sdk().SendEvent(name, values);
}

// A plain milestone to all three: the service, the social SDK as "fb_" and attribution as "af_".
void Milestone(const std::string& name) {
    // Only this part can wait in the queue. The social and attribution copies below go out at
    // once, whether or not the service is ready.
    AnalyticsManager::LogEvent(name);
    if (FBManager::Instance().IsInitialized()) FBManager::Instance().Sdk().LogAppEvent("fb_" + name, {});
    SendToAttribution("af_" + name);
}

std::string OrUnknown(const std::string& text) {
    return text.empty() ? "unknown" : text;
}

std::string DecimalText(double value) {
    char buf[64];
    // Ten significant digits without trailing zeros: 0.5 gives "0.5" and 12345678.912 gives
    // "12345678.91".
    std::snprintf(buf, sizeof buf, "%.10g", value);
    return buf;
}

}  // namespace

// Gives any parameter as text; doubles go through DecimalText and so are cut to ten significant
// digits.
std::string Param::Text() const {
    switch (ParamType) {
        case Analytics::ParamType::TypeInt:
            return std::to_string(ValueInt);
        case Analytics::ParamType::TypeDouble:
            return DecimalText(ValueDouble);
        default:
            return ValueString;
    }
}

// Grows until the capacity is reached, then reuses the oldest slot. With capacity 3, the fourth
// event gets slot 0 and _head moves to 1, the next oldest. A reused slot still holds its former
// name and parameters, so the caller must overwrite both.
SentEvent& SentEventRing::NextSlot() {
    if (_slots.size() < _capacity) return _slots.emplace_back();
    SentEvent& slot = _slots[_head];
    _head = (_head + 1) % _slots.size();
    return slot;
}

std::vector<SentEvent> SentEventRing::ToVector() const {
    return std::vector<SentEvent>(begin(), end());
}

void AnalyticsManager::SetService(std::shared_ptr<Platform::IAnalyticsService> service) {
    S().service = std::move(service);
}
// The pointer is borrowed: State keeps its share of the service, and the result is null until
// SetService has supplied one.
Platform::IAnalyticsService* AnalyticsManager::Service() {
    return S().service.get();
}
// Changes only the flag. Events already queued stay there until FlushPendingEvents is called,
// while new ones go straight out.
void AnalyticsManager::SetServiceReady(bool ready) {
    S().ready = ready;
}
bool AnalyticsManager::IsServiceReady() {
    return S().ready;
}

void AnalyticsManager::LogEvent(const std::string& eventID, const std::vector<Param>& lstParam) {
    // Exceptions derived from std::exception end here as a log line, so a failed report doesn't
    // break the game code that made it.
    try {
        if (eventID.empty()) {
            Game::Log::Error("Analytics Event Id Null");
            return;
        }
        if (!IsServiceReady()) {
            // The social copy goes with the flush, when the parameters are sent too.
            TryLogOrQueue(eventID, &lstParam);
            return;
        }
        SendToService(eventID, &lstParam);
        SendToSocial(eventID, &lstParam);
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("LogEvent Error: ") + e.what());
    }
}

// The form without parameters goes to the service alone. Callers that want a social copy make it
// themselves, as Milestone does with its "fb_" name.
void AnalyticsManager::LogEvent(const std::string& eventID) {
    try {
        if (eventID.empty()) {
            Game::Log::Error("Analytics Event Id Null");
            return;
        }
        if (!IsServiceReady()) {
            TryLogOrQueue(eventID, nullptr);
            return;
        }
        SendToService(eventID, nullptr);
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("LogEvent Error: ") + e.what());
    }
}

// Takes a 64-bit number, wider than Param can hold, so it bypasses SendToService and builds the
// service's field directly.
void AnalyticsManager::LogEvent(const std::string& eventID, const std::string& paramName,
                                int64_t paramValue) {
    if (eventID.empty() || paramName.empty()) {
        Game::Log::Error("Analytics Null");
        return;
    }
    if (!IsServiceReady()) {
        // The queue's parameters are 32-bit; a wider value waits as its decimal text instead of
        // losing its high half.
        std::vector<Param> one;
        if (paramValue >= INT32_MIN && paramValue <= INT32_MAX)
            one.emplace_back(paramName, static_cast<int32_t>(paramValue));
        else
            one.emplace_back(paramName, std::to_string(paramValue));
        TryLogOrQueue(eventID, &one);
        return;
    }
    auto& s = S();
    SentEvent& kept = s.sent.NextSlot();
    kept.Name.assign(eventID);
    kept.Params.clear();
    // The record follows the same rule as the queue: 3000000000 is above the 32-bit maximum of
    // 2147483647 and is kept as the text "3000000000", while the service still receives the number
    // itself.
    if (paramValue >= INT32_MIN && paramValue <= INT32_MAX)
        kept.Params.emplace_back(paramName, static_cast<int32_t>(paramValue));
    else
        kept.Params.emplace_back(paramName, std::to_string(paramValue));
    const Platform::AnalyticsField field = Platform::AnalyticsField::OfInt(paramName, paramValue);
    if (s.service) s.service->LogEvent(eventID, std::span<const Platform::AnalyticsField>(&field, 1));
}

// Each destination is tried on its own and nothing is queued: if the service isn't ready its copy
// is skipped, and the social copy still goes when that SDK is initialized.
void AnalyticsManager::LogEventGgFb(const std::string& eventID, const std::string& paramName,
                                    const std::string& paramValue) {
    if (eventID.empty() || paramName.empty() || paramValue.empty()) {
        Game::Log::Error("Analytics Null");
        return;
    }
    if (IsServiceReady()) {
        const std::vector<Param> one{{paramName, paramValue}};
        SendToService(eventID, &one);
    }
    if (FBManager::Instance().IsInitialized())
        FBManager::Instance().Sdk().LogAppEvent(eventID, nlohmann::json{{paramName, paramValue}});
}

void AnalyticsManager::LogEventGgFbAf(const std::string& eventID) {
    if (eventID.empty()) {
        Game::Log::Error("Analytics Event Id Null");
        return;
    }
    if (IsServiceReady()) SendToService(eventID, nullptr);
    if (FBManager::Instance().IsInitialized()) FBManager::Instance().Sdk().LogAppEvent("fb_" + eventID, {});
    // Attribution needs a registered manager that has finished its setup; the null check has to
    // come first in the condition. As above, a destination that isn't ready is skipped, not
    // queued.
    if (auto* af = AppsFlyerManager::Registered(); af && af->IsInit()) SendToAttribution("af_" + eventID);
}

// Returns false when the event was queued and true when the queue is no longer in use, in which
// case nothing is stored or sent here.
bool AnalyticsManager::TryLogOrQueue(const std::string& eventID, const std::vector<Param>* parameters) {
    auto& s = S();
    if (s.ready || s._queueFlushed) return true;
    // At the limit the oldest event makes room, so the queue never exceeds kMaxPendingEvents. The
    // post-increment makes the warning appear for the first drop only, while pendingDropped goes
    // on counting.
    if (s._pendingEvents.size() >= kMaxPendingEvents) {
        s._pendingEvents.pop_front();
        if (s.pendingDropped++ == 0)
            Game::Log::Warning(
                "[Analytics] the queue for the analytics service is full; the oldest events go");
    }
    // The parameters are copied, because the caller's list may be gone by the time of the flush.
    // No value means the event was logged without a list.
    QueuedEvent e{eventID, std::nullopt};
    if (parameters) e.parameters = *parameters;
    s._pendingEvents.push_back(std::move(e));
    Game::Log::Info("[Analytics] Queued event: " + eventID + " (the analytics service is not ready)");
    return false;
}

void AnalyticsManager::FlushPendingEvents() {
    auto& s = S();
    if (s._queueFlushed) return;
    // Set before anything is sent, so a second call, even one made during the sends, returns at
    // once.
    s._queueFlushed = true;
    if (!s._pendingEvents.empty())
        Game::Log::Info("[Analytics] Flushing " + std::to_string(s._pendingEvents.size()) + " queued events");
    // Moved to a local first: the loop below calls LogEvent, which must not meet the container
    // being walked.
    auto pending = std::move(s._pendingEvents);
    s._pendingEvents.clear();
    // The flush runs once the service is ready; what it sends must go out, not queue again.
    s.ready = true;
    for (auto& e : pending) {
        if (e.parameters && !e.parameters->empty())
            LogEvent(e.eventID, *e.parameters);
        else
            LogEvent(e.eventID);
    }
}

void AnalyticsManager::Persist() {
    if (auto* service = Service()) service->Persist();
}

void AnalyticsManager::SetUserProperty(UserProperty property, const std::string& val) {
    (void)property;
    if (auto* service = Service()) service->SetUserProperty("pfid", val);
}

// An unknown hotel counts as the first one, giving Moorvale; a known number other than 1 or 2
// gives None.
GameplayMode AnalyticsManager::GetLevelModeFromHotel() {
    const auto hotel = World->Hotel();
    if (!hotel) return GameplayMode::Moorvale;
    if (*hotel == 1) return GameplayMode::Moorvale;
    if (*hotel == 2) return GameplayMode::MountainMoorvale;
    return GameplayMode::None;
}

void AnalyticsManager::LogProgressReached(int progress, const std::string& actionType,
                                          const std::string& entityId) {
    // Without a hotel the event says "Hotel0", although play_mode then reads "Moorvale".
    const int world = World->Hotel().value_or(0);
    // Whole minutes, rounded down: 119 seconds give 1.
    const int playMinutes = static_cast<int>(World->TotalPlayTimeSeconds() / 60.0);
    LogEvent("progress_reached", {{"progress", progress},
                                  {"hotel_number", HotelText(world)},
                                  {"prestige_loop", std::to_string(World->PrestigeResetTimes(world))},
                                  {"playtime_total", std::to_string(playMinutes)},
                                  {"current_money", std::to_string(World->Cash())},
                                  {"play_mode", PlayMode()},
                                  {"action_type", actionType},
                                  {"entity_id", entityId}});
}

void AnalyticsManager::LogPlayerStateSnapshot(int sessionSeconds, int playtimeMinutes, int world,
                                              int prestigeLoop, int currentArea, int64_t currentCash,
                                              int gems, int incomePerMinute, int roomsUnlocked,
                                              int roomsUpgraded, int staffCount, int customersServed,
                                              int idleRooms, int pendingCustomers,
                                              const std::string& lastAction,
                                              const std::string& lastActionEntity, int secondsSinceLastUnlock,
                                              int adsThisSession, int adsTotal, const std::string& trigger) {
    // The 21 fields stay below the limit of 48. Cash is 64-bit and goes as a double, since an
    // integer parameter holds only 32 bits; a double is exact up to 2^53. An empty last_action,
    // last_action_entity or trigger is left out when sent.
    LogEvent("player_state_snapshot", {{"session_time", sessionSeconds},
                                       {"playtime_total", playtimeMinutes},
                                       {"hotel_number", HotelText(world)},
                                       {"prestige_loop", prestigeLoop},
                                       {"current_area", currentArea},
                                       {"current_money", static_cast<double>(currentCash)},
                                       {"current_gems", gems},
                                       {"income_per_minute", incomePerMinute},
                                       {"rooms_unlocked", roomsUnlocked},
                                       {"rooms_upgraded", roomsUpgraded},
                                       {"staff_count", staffCount},
                                       {"customers_served", customersServed},
                                       {"idle_rooms", idleRooms},
                                       {"pending_customers", pendingCustomers},
                                       {"last_action", lastAction},
                                       {"last_action_entity", lastActionEntity},
                                       {"seconds_since_last_unlock", secondsSinceLastUnlock},
                                       {"ads_watched_session", adsThisSession},
                                       {"ads_watched_total", adsTotal},
                                       {"trigger", trigger},
                                       {"play_mode", PlayMode()}});
}

namespace {
// Shared field list of both resource events. A missing item or type is logged as an error but
// doesn't stop the event: "None" is sent as it stands, while an empty text is dropped later by
// SendToService.
std::vector<Param> ResourceParams(const std::string& level, int amount, int balance,
                                  const std::string& currencyName, const std::string& item,
                                  const std::string& itemType) {
    if (item.empty() || item == "None") Game::Log::Error("item source is null!");
    if (itemType.empty() || itemType == "None") Game::Log::Error("item source is null!");
    return {{"play_mode", PlayMode()}, {"level", level},     {"virtual_currency_name", currencyName},
            {"amount", amount},        {"balance", balance}, {"item", item},
            {"item_type", itemType}};
}
}  // namespace

void AnalyticsManager::LogResourceEarn(const std::string& level, int amount, int balance,
                                       const std::string& currencyName, const std::string& item,
                                       const std::string& itemType, const std::string& booster) {
    auto params = ResourceParams(level, amount, balance, currencyName, item, itemType);
    // An empty booster is also dropped on sending, with a warning in the log.
    params.emplace_back("booster", booster);
    LogEvent("resource_source", params);
}

void AnalyticsManager::LogResourceSpend(const std::string& level, int amount, int balance,
                                        const std::string& currencyName, const std::string& item,
                                        const std::string& itemType) {
    LogEvent("resource_sink", ResourceParams(level, amount, balance, currencyName, item, itemType));
}

// Closes the level before and opens the new one: level 5 sends level_end with "4", then
// level_start with "5". Level 1 has nothing to close and sends only the start.
void AnalyticsManager::LogOnLevelIncrease(int level) {
    if (level > 1) LogEvent("level_end", {{"play_mode", PlayMode()}, {"level", std::to_string(level - 1)}});
    LogEvent("level_start", {{"play_mode", PlayMode()}, {"level", std::to_string(level)}});
}

void AnalyticsManager::LogMinutesPassed(int min, int) {
    LogEvent("timer_min_passed", {{"id", min}});
    // Only listed minutes become milestones. Minute 5 adds "timer_5min_passed" with its "fb_" and
    // "af_" copies; minute 3 sends just timer_min_passed with id 3.
    for (int m : {1, 2, 5, 10, 15, 20, 25, 30, 60})
        if (m == min) Milestone("timer_" + std::to_string(min) + "min_passed");
}

void AnalyticsManager::LogDaysPassed(int day, int, int) {
    LogEvent("timer_days_passed", {{"value", day}});
    // The same scheme by days: day 7 adds "timer_7day_passed" and its two copies, day 3 adds
    // nothing.
    for (int d : {1, 2, 4, 7, 28, 60})
        if (d == day) Milestone("timer_" + std::to_string(day) + "day_passed");
}

void AnalyticsManager::LogRwAdWatchCount(int64_t num) {
    bool milestone = false;
    // Counts outside this list send nothing at all: 5 is reported, 6 is not.
    for (int n : {2, 3, 5, 7, 10, 12, 15, 17, 20}) milestone |= n == num;
    if (!milestone) return;
    const std::string count = std::to_string(num);
    LogEvent(World->IsFirstPurchased() ? "ad_rw_watch_" + count : "ad_rw_watch_" + count + "_iap");
    // An extra event when the player's day zero is today in UTC: the fifth ad then also sends
    // "ad_rw_watch_5_D0".
    if (World->DayZero() == Dask::Utils::DateUtils::UtcDayNow()) LogEvent("ad_rw_watch_" + count + "_D0");
}

void AnalyticsManager::LogTutorialBegin() {
    LogEvent("tutorial_begin");
}

// Makes the same three sends as Milestone would for this name.
void AnalyticsManager::LogTutorialComplete() {
    LogEvent("tutorial_complete");
    if (FBManager::Instance().IsInitialized())
        FBManager::Instance().Sdk().LogAppEvent("fb_tutorial_complete", {});
    SendToAttribution("af_tutorial_complete");
}

void AnalyticsManager::LogTutorialStep(const std::string&) {}

void AnalyticsManager::LogIAPOpen() {
    LogEvent("iap_open");
}

void AnalyticsManager::LogIAPClick(int id) {
    LogEvent("in_app_purchase_click", {{"id", id}});
}

void AnalyticsManager::Log_IAP_SDK(const std::string& productId, float value, const std::string& currency,
                                   const std::string& level, const std::string& type) {
    LogEvent("iap_sdk", {{"level", level},
                         {"value", static_cast<double>(value)},
                         {"currency", currency},
                         {"play_mode", PlayMode()},
                         {"product_id", productId},
                         {"type", type}});
}

void AnalyticsManager::LogIAPPurchase(double localPrice, const std::string& isoCurrency,
                                      const std::string& productId) {
    // Attribution takes its values as text, so the price is written out by DecimalText; the social
    // SDK gets it as a number.
    SendToAttribution(
        "af_purchase",
        {{"af_currency", isoCurrency}, {"af_revenue", DecimalText(localPrice)}, {"SKU", productId}});
    if (FBManager::Instance().IsInitialized())
        FBManager::Instance().Sdk().LogPurchase(localPrice, isoCurrency,
                                                nlohmann::json{{"productId", productId}});
}

void AnalyticsManager::LogAdsRevenue(const ImpressionData* impressionData) {
    if (!impressionData) return;
    // Small revenues are saved up until they reach 0.01. With 0.006 stored, an impression of 0.003
    // stores 0.009; one of 0.004 after it makes 0.013, which is sent and the store goes back to
    // zero.
    const double total = impressionData->Revenue + Platform::PlayerPrefs::GetFloat("daily_revenue", 0.0f);
    if (total >= 0.01) {
        LogEvent("daily_ad_revenue",
                 {{"value", static_cast<double>(static_cast<float>(total))}, {"currency", "USD"}});
        Platform::PlayerPrefs::SetFloat("daily_revenue", 0.0f);
    } else {
        Platform::PlayerPrefs::SetFloat("daily_revenue", static_cast<float>(total));
    }
    // Attribution gets each impression's own revenue at once, independent of the sum above.
    AppsFlyerManager::Sdk().LogAdRevenue(OrUnknown(impressionData->NetworkName), kAdPlatform,
                                         impressionData->Revenue, "USD",
                                         {{"country", OrUnknown(impressionData->CountryCode)},
                                          {"ad_unit", OrUnknown(impressionData->AdUnitIdentifier)},
                                          {"ad_type", OrUnknown(impressionData->AdFormat)},
                                          {"placement", OrUnknown(impressionData->Placement)}});
}

// Reports one impression as two events with different field names: ad_impression describes the ad,
// ad_revenue_sdk adds level and play mode. Both carry the full revenue, so adding them together
// would count it twice.
void AnalyticsManager::Log_Ad_Impression(const ImpressionData* impressionData, int level) {
    if (!impressionData) return;
    const std::string placement = OrUnknown(impressionData->Placement);
    const std::string network = OrUnknown(impressionData->NetworkName);
    const std::string format = OrUnknown(impressionData->AdFormat);
    const std::string unit = OrUnknown(impressionData->AdUnitIdentifier);
    LogEvent("ad_impression", {{"ad_platform", kAdPlatform},
                               {"ad_source", network},
                               {"ad_unit_name", unit},
                               {"ad_format", format},
                               {"context", placement},
                               {"currency", "USD"},
                               {"value", impressionData->Revenue}});
    LogEvent("ad_revenue_sdk", {{"level", std::to_string(level)},
                                {"ad_format", format},
                                {"ad_network", network},
                                {"value", impressionData->Revenue},
                                {"currency", "USD"},
                                {"play_mode", PlayMode()},
                                {"placement", placement}});
}

void AnalyticsManager::LogCreateAccount(const std::string& playerId, int) {
    // An empty id becomes the text "null", because an empty value would be dropped and leave the
    // event without its field.
    LogEvent("complete_registration", {{"pfid", playerId.empty() ? std::string("null") : playerId}});
    SendToAttribution("af_complete_registration");
}

void AnalyticsManager::LogRegisterSuccess(int index) {
    LogEvent("register_success", {{"id", index}});
}

void AnalyticsManager::SignInClick() {
    LogEvent("sign_in_click");
}

const SentEventRing& AnalyticsManager::SentEvents() {
    return S().sent;
}
const std::deque<QueuedEvent>& AnalyticsManager::PendingEvents() {
    return S()._pendingEvents;
}
uint64_t AnalyticsManager::PendingDropped() {
    return S().pendingDropped;
}

// Lists the sent events first and then those still waiting, so an event appears here whether or
// not the service was ready.
std::vector<std::string> AnalyticsManager::EventNames() {
    std::vector<std::string> out;
    for (const auto& e : S().sent) out.push_back(e.Name);
    for (const auto& e : S()._pendingEvents) out.push_back(e.eventID);
    return out;
}

// Same order as EventNames. A queued event without a parameter list appears with an empty one.
std::vector<SentEvent> AnalyticsManager::AllEvents() {
    std::vector<SentEvent> out = S().sent.ToVector();
    for (const auto& e : S()._pendingEvents)
        out.push_back({e.eventID, e.parameters.value_or(std::vector<Param>{})});
    return out;
}

void AnalyticsManager::ResetForTests() {
    // Held in a local until the function ends, so if this was the last owner, the service is
    // destroyed only after State is fresh again.
    auto service = std::move(S().service);
    S() = State{};
    (void)service;
}

}  // namespace Brisko::Analytics
