#pragma once
// Key=value facts about a run that game code reports (state, world, player...). The app prints
// them on one line when the run ends, in the order the keys were first set.
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class RunSummary {
public:
    static void Set(const std::string& key, const std::string& value);
    static std::string Get(const std::string& key);
    static void Clear();
    static std::vector<std::pair<std::string, std::string>> Pairs();
    // "k1=v1 k2=v2"; spaces inside a value are written as '_' so that the line stays parseable.
    static std::string ToLine();
};

}  // namespace Platform
