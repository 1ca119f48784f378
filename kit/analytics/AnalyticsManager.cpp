#include "kit/analytics/AnalyticsManager.h"

#include "kit/core/Log.h"

namespace Brisko::Analytics {

namespace {
struct State {
    std::vector<AnalyticsManager::Event> sent;
    std::vector<AnalyticsManager::Event> pending;
    bool flushed = false;
};
State& S() {
    static State s;
    return s;
}
// Past the bound the oldest quarter goes at once, so that dropping stays rare.
void Keep(AnalyticsManager::Event e) {
    auto& sent = S().sent;
    if (sent.size() >= AnalyticsManager::kMaxKeptEvents)
        sent.erase(sent.begin(), sent.begin() + AnalyticsManager::kMaxKeptEvents / 4);
    sent.push_back(std::move(e));
}
}  // namespace

void AnalyticsManager::LogTutorialBegin() {
    LogEvent("tutorial_begin");
}

void AnalyticsManager::LogTutorialComplete() {
    LogEvent("tutorial_complete");
}

void AnalyticsManager::LogEvent(const std::string& eventName, std::vector<Param> parameters) {
    Event e{eventName, std::move(parameters)};
    if (S().flushed)
        Keep(std::move(e));
    else
        S().pending.push_back(std::move(e));
}

void AnalyticsManager::FlushPendingEvents() {
    auto& s = S();
    if (s.flushed) return;
    s.flushed = true;
    if (!s.pending.empty())
        Game::Log::Info("[Analytics] Flushing " + std::to_string(s.pending.size()) + " queued events");
    for (auto& e : s.pending) Keep(std::move(e));
    s.pending.clear();
}

const std::vector<AnalyticsManager::Event>& AnalyticsManager::SentEvents() {
    return S().sent;
}
const std::vector<AnalyticsManager::Event>& AnalyticsManager::PendingEvents() {
    return S().pending;
}

std::vector<std::string> AnalyticsManager::EventNames() {
    std::vector<std::string> out;
    for (auto& e : S().sent) out.push_back(e.Name);
    for (auto& e : S().pending) out.push_back(e.Name);
    return out;
}

void AnalyticsManager::ResetForTests() {
    S() = State{};
}

}  // namespace Brisko::Analytics

namespace Brisko::Analytics {

void AnalyticsManager::LogOnLevelIncrease(int level) {
    if (level > 1) LogEvent("level_end", {{"level", std::to_string(level - 1)}});
    LogEvent("level_start", {{"level", std::to_string(level)}});
}

void AnalyticsManager::LogProgressReached(int progress, int actionType, const std::string& entity) {
    LogEvent(
        "progress_reached",
        {{"progress", std::to_string(progress)}, {"type", std::to_string(actionType)}, {"entity", entity}});
}

namespace {
// The fields a resource event of either way carries; a missing kind is logged and the event still
// goes out.
std::vector<AnalyticsManager::Param> ResourceParams(const std::string& level, int amount, int balance,
                                                    const std::string& currencyName, const std::string& item,
                                                    const std::string& itemType) {
    if (item.empty() || item == "None" || itemType.empty() || itemType == "None")
        Game::Log::Error("item source is null!");
    return {{"level", level},   {"virtual_currency_name", currencyName},
            {"amount", amount}, {"balance", balance},
            {"item", item},     {"item_type", itemType}};
}
}  // namespace

void AnalyticsManager::LogResourceEarn(const std::string& level, int amount, int balance,
                                       const std::string& currencyName, const std::string& item,
                                       const std::string& itemType, const std::string& booster) {
    auto params = ResourceParams(level, amount, balance, currencyName, item, itemType);
    params.push_back({"booster", booster});
    LogEvent("resource_source", std::move(params));
}

void AnalyticsManager::LogResourceSpend(const std::string& level, int amount, int balance,
                                        const std::string& currencyName, const std::string& item,
                                        const std::string& itemType) {
    LogEvent("resource_sink", ResourceParams(level, amount, balance, currencyName, item, itemType));
}

}  // namespace Brisko::Analytics
