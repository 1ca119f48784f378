#include "server/backend/BackendStore.h"

#include "server/backend/BackendDatabase.h"
#include "server/backend/PostgresStore.h"

namespace Server::Backend {

using namespace Server::Backend;

std::optional<BackendStore::Row> BackendStore::QueryOne(const std::string& sql,
                                                        const std::vector<Value>& params) {
    auto rows = Query(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::string BackendStore::Text(const Value& v) {
    if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    if (std::holds_alternative<int64_t>(v)) return std::to_string(std::get<int64_t>(v));
    return {};
}

int64_t BackendStore::Int(const Value& v) {
    if (std::holds_alternative<int64_t>(v)) return std::get<int64_t>(v);
    if (std::holds_alternative<std::string>(v)) {
        try {
            return std::stoll(std::get<std::string>(v));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

std::string RedactedUrl(const std::string& url) {
    std::string out = url;
    // scheme://user:password@host...
    const auto scheme = out.find("://");
    if (scheme != std::string::npos) {
        const auto authorityStart = scheme + 3;
        const auto authorityEnd = out.find_first_of("/?", authorityStart);
        const auto at = out.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
        if (at != std::string::npos && at >= authorityStart) {
            const auto colon = out.find(':', authorityStart);
            if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // ...?password=secret&...
    const auto query = out.find('?');
    if (query != std::string::npos) {
        size_t pos = query + 1;
        while (pos < out.size()) {
            auto end = out.find('&', pos);
            if (end == std::string::npos) end = out.size();
            if (out.compare(pos, 9, "password=") == 0) {
                out.replace(pos + 9, end - pos - 9, "***");
                end = pos + 12;
            }
            pos = end + 1;
        }
    }
    return out;
}

std::unique_ptr<BackendStore> OpenBackendStore(const std::string& url) {
    const std::string sqlite = "sqlite:";
    if (url.rfind(sqlite, 0) == 0) {
        const auto path = url.substr(sqlite.size());
        if (path.empty()) throw std::runtime_error("the database URL \"sqlite:\" names no file");
        return std::make_unique<BackendDatabase>(path);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStore>(url);
    throw std::runtime_error("unknown database URL " + RedactedUrl(url) +
                             " (expected sqlite:PATH, sqlite::memory: or postgresql://...)");
}

}  // namespace Server::Backend
