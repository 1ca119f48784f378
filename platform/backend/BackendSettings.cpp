/*
 * Gathers the backend's settings from built-in defaults, a JSON file, environment variables and
 * stored secret files. BackendSettings::Load overlays the JSON file on the defaults, then fills in
 * secrets that are absent or of unusable length through the two LoadOrCreate functions. Each of
 * those tries the environment, then its own file, and finally generates a value and tries to store
 * it.
 */
#include "platform/backend/BackendSettings.h"

#include <openssl/rand.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/text/BoundedJson.h"

namespace Platform::Backend {

namespace {

// Draws 64 random bytes at a time until the text is long enough. The alphabet must hold 1 to 256
// characters: an empty one divides by zero, and a larger one makes the limit 0, so the loop would
// never end.
std::string RandomFrom(const std::string& alphabet, size_t length) {
    std::string out;
    while (out.size() < length) {
        unsigned char b[64];
        if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("secure random source failed");
        for (unsigned char c : b) {
            // Rejection sampling keeps every character equally likely.
            const unsigned limit = 256 - 256 % alphabet.size();
            if (c < limit && out.size() < length) out += alphabet[c % alphabet.size()];
        }
    }
    return out;
}

// A file that cannot be opened gives none without a log, since a first run has none yet. Unusable
// content is logged by file name only, so no secret reaches the log.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = Platform::BoundedJson::Parse(ss.str());
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError("[Backend] settings file is not a JSON object: " + path.filename().string());
        return std::nullopt;
    }
    return j;
}

bool WriteSecretFile(const std::filesystem::path& path, const std::string& text) {
    // Owner-only from its first byte, and never written through a planted link.
    return AtomicFile::Write(path, text, nullptr, 0600);
}

}  // namespace

// Checks lengths in bytes, not content: 16, 24 or 32 are the AES key sizes, and 16 is one AES
// block.
bool PayloadSecrets::IsValid() const {
    auto lenOk = [](size_t n) { return n == 16 || n == 24 || n == 32; };
    return lenOk(Key.size()) && Iv.size() == 16;
}

PayloadSecrets PayloadSecrets::LoadOrCreate(const std::filesystem::path& dir) {
    PayloadSecrets s;
    const char* envKey = std::getenv("MOORVALE_PAYLOAD_KEY");
    const char* envIv = std::getenv("MOORVALE_PAYLOAD_IV");
    // Both variables are needed; one alone is ignored without a log, so a key is not paired with
    // an IV from another source.
    if (envKey && envIv) {
        s.Key = envKey;
        s.Iv = envIv;
        if (s.IsValid()) return s;
        Debug::LogError("[Backend] payload key or IV from the environment has the wrong length; ignored");
    }
    const auto path = dir / "backend-secrets.json";
    if (auto j = ReadJson(path)) {
        s.Key = j->value("PayloadKey", "");
        s.Iv = j->value("PayloadIv", "");
        if (s.IsValid()) return s;
        Debug::LogError("[Backend] stored payload secrets are unusable; making new ones");
    }
    s.Key = RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 24);
    s.Iv = RandomFrom("0123456789", 16);
    nlohmann::json j{{"PayloadKey", s.Key}, {"PayloadIv", s.Iv}};
    // A failed write is only logged, and the caller still gets a valid pair for this run.
    if (!WriteSecretFile(path, j.dump(2))) Debug::LogError("[Backend] could not store the payload secrets");
    return s;
}

std::string LoadOrCreateReceiptSecret(const std::filesystem::path& dir) {
    // An environment value under 16 bytes is passed over without a log, and the search goes on to
    // the file.
    if (const char* env = std::getenv("MOORVALE_RECEIPT_SECRET"); env && std::string(env).size() >= 16)
        return env;
    const auto path = dir / "backend-receipt-secret.json";
    if (auto j = ReadJson(path)) {
        auto secret = j->value("ReceiptSecret", "");
        if (secret.size() >= 16) return secret;
        Debug::LogError("[Backend] stored receipt secret is unusable; making a new one");
    }
    auto secret = RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 48);
    if (!WriteSecretFile(path, nlohmann::json{{"ReceiptSecret", secret}}.dump(2)))
        Debug::LogError("[Backend] could not store the receipt secret");
    return secret;
}

BackendSettings BackendSettings::Load(const std::filesystem::path& dir) {
    BackendSettings s;
    // Set before the overlay, so the file can still replace it, even with an empty string to turn
    // mail files off.
    s.OutboxDir = (dir / "outbox").string();
    bool payloadSet = false;
    if (auto j = ReadJson(dir / "backend-settings.json")) {
        // Each current value serves as its own fallback, so a key missing from the file leaves the
        // default in place.
        s.TitleId = j->value("TitleId", s.TitleId);
        s.PasswordIterations = j->value("PasswordIterations", s.PasswordIterations);
        s.SessionLifetimeSeconds = j->value("SessionLifetimeSeconds", s.SessionLifetimeSeconds);
        if (j->contains("AdministratorPlayerIds") && (*j)["AdministratorPlayerIds"].is_array()) {
            for (auto& id : (*j)["AdministratorPlayerIds"])
                if (id.is_string()) s.AdministratorPlayerIds.push_back(id.get<std::string>());
        }
        s.FunctionHostBaseUrl = j->value("FunctionHostBaseUrl", s.FunctionHostBaseUrl);
        s.SharedServerUrl = j->value("SharedServerUrl", s.SharedServerUrl);
        s.ContactEmailAutoConfirm = j->value("ContactEmailAutoConfirm", s.ContactEmailAutoConfirm);
        s.OutboxDir = j->value("OutboxDir", s.OutboxDir);
        s.MailLinkBaseUrl = j->value("MailLinkBaseUrl", s.MailLinkBaseUrl);
        s.MailLimit = j->value("MailLimit", s.MailLimit);
        s.StartingQuorBalance = j->value("StartingQuorBalance", s.StartingQuorBalance);
        s.Payload.Key = j->value("PayloadKey", "");
        s.Payload.Iv = j->value("PayloadIv", "");
        // Key and IV count only as a pair: if either is missing or has a wrong length, both are
        // replaced below.
        payloadSet = s.Payload.IsValid();
        s.ReceiptSecret = j->value("ReceiptSecret", "");
    }
    // The floor also catches zero and negative counts from the file.
    if (s.PasswordIterations < 1000) s.PasswordIterations = 1000;
    // Runs only when the settings file gave no valid pair, so that file outranks the environment
    // here.
    if (!payloadSet) s.Payload = PayloadSecrets::LoadOrCreate(dir);
    if (s.ReceiptSecret.size() < 16) s.ReceiptSecret = LoadOrCreateReceiptSecret(dir);
    return s;
}

}  // namespace Platform::Backend
