#pragma once
// The analytics service as the game reports to it: named events with typed fields, and user
// properties. Field names and texts are views: they need only live for the call.
#include <cstdint>
#include <span>
#include <string_view>

namespace Platform {

struct AnalyticsField {
    enum class Kind : uint8_t { Int, Text, Double };
    std::string_view Name;
    Kind Type = Kind::Int;
    int64_t Int = 0;
    double Double = 0;
    std::string_view Text;

    static AnalyticsField OfInt(std::string_view name, int64_t v) { return {name, Kind::Int, v, 0, {}}; }
    static AnalyticsField OfText(std::string_view name, std::string_view v) {
        return {name, Kind::Text, 0, 0, v};
    }
    static AnalyticsField OfDouble(std::string_view name, double v) { return {name, Kind::Double, 0, v, {}}; }
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsField> fields) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    // Puts what waits in memory on disk: the game pauses or quits, and may not come back.
    virtual void Persist() {}
};

}  // namespace Platform
