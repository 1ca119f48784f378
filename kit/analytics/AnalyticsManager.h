#pragma once
// Stand-in for the analytics facade: events are queued until the analytics service is ready and
// the latest ones kept in memory once sent (no analytics sink yet); tests and the summary read them
// back.
#include <string>
#include <vector>

namespace Brisko::Analytics {

class AnalyticsManager {
public:
    struct Param {
        Param(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
        Param(std::string name, int value) : Name(std::move(name)), Value(std::to_string(value)) {}
        Param(std::string name, double value) : Name(std::move(name)), Value(std::to_string(value)) {}
        std::string Name;
        std::string Value;
    };
    struct Event {
        std::string Name;
        std::vector<Param> Params;
    };

    static void LogEvent(const std::string& eventName, std::vector<Param> parameters = {});
    // "level_end" of the previous level (above level 1), then "level_start" of the new one.
    static void LogOnLevelIncrease(int level);
    // "progress_reached" with the world's new progress, the kind of grant (the game's code for it)
    // and the entity that granted it.
    static void LogProgressReached(int progress, int actionType, const std::string& entity);
    // An earned resource ("resource_source") and a spent one ("resource_sink"), the kinds given by
    // their names. A missing source or sink ("None"), or a missing category, is logged as an error
    // and the event goes out all the same.
    static void LogResourceEarn(const std::string& level, int amount, int balance,
                                const std::string& currencyName, const std::string& item,
                                const std::string& itemType, const std::string& booster);
    static void LogResourceSpend(const std::string& level, int amount, int balance,
                                 const std::string& currencyName, const std::string& item,
                                 const std::string& itemType);
    // The tutorial's start and end: "tutorial_begin" and "tutorial_complete".
    static void LogTutorialBegin();
    static void LogTutorialComplete();
    // Sends what was queued while the service was not ready; later calls do nothing.
    static void FlushPendingEvents();

    // Sent and queued events, in order. Only the latest kMaxKeptEvents sent ones are kept: a resource
    // event goes out with every pick-up, and an idle session runs for days.
    static constexpr size_t kMaxKeptEvents = 4096;
    static const std::vector<Event>& SentEvents();
    static const std::vector<Event>& PendingEvents();
    static std::vector<std::string> EventNames();  // sent then pending
    static void ResetForTests();
};

}  // namespace Brisko::Analytics
