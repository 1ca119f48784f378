/*
 * Keeps the facts in a mutex-guarded vector, searched linearly, so the order of first setting
 * survives. ToLine formats the copy that Pairs returns and so does not hold the lock.
 */
#include "platform/engine/RunSummary.h"

#include <algorithm>
#include <mutex>

namespace Platform {

namespace {
std::mutex g_mutex;
std::vector<std::pair<std::string, std::string>> g_pairs;

// Replaces the characters that would split a pair or the line: "a b=c" becomes "a_b_c".
std::string Clean(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '='; }, '_');
    return s;
}
}  // namespace

void RunSummary::Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    for (auto& [k, v] : g_pairs)
        if (k == key) {
            // Overwriting in place keeps the key's original position.
            v = value;
            return;
        }
    g_pairs.emplace_back(key, value);
}

std::string RunSummary::Get(const std::string& key) {
    std::lock_guard lock(g_mutex);
    for (auto& [k, v] : g_pairs)
        if (k == key) return v;
    // An absent key reads the same as an empty value.
    return {};
}

void RunSummary::Clear() {
    std::lock_guard lock(g_mutex);
    g_pairs.clear();
}

std::vector<std::pair<std::string, std::string>> RunSummary::Pairs() {
    std::lock_guard lock(g_mutex);
    return g_pairs;
}

std::string RunSummary::ToLine() {
    std::string out;
    for (auto& [k, v] : Pairs()) {
        if (!out.empty()) out += ' ';
        out += Clean(k) + "=" + Clean(v);
    }
    return out;
}

}  // namespace Platform
