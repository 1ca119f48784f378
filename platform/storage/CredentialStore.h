#pragma once
// The protected credential storage: secrets (the e-mail sign-in password) kept apart from the
// save files, in one file that only the user can read (mode 0600, folder 0700). Values are never
// logged. Thread-safe: the save-file worker clears it during a clear-all.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform {

class CredentialStore {
public:
    // Default location: <data dir>/credentials/credentials.json
    static std::filesystem::path DefaultPath();
    explicit CredentialStore(std::filesystem::path file = DefaultPath());

    std::optional<std::string> Get(const std::string& key) const;
    // Returns false (and logs, without the value) when the file cannot be written; the value
    // in memory is then not changed either.
    bool Set(const std::string& key, const std::string& value);
    bool Delete(const std::string& key);
    bool Clear();

    const std::filesystem::path& File() const { return _file; }

private:
    void LoadLocked() const;
    bool WriteLocked(const std::map<std::string, std::string>& values);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    mutable bool _loaded = false;
    mutable std::map<std::string, std::string> _values;
};

}  // namespace Platform
