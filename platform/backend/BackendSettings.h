#pragma once
// Settings of the embedded backend and the function host. Secrets (the payload key and IV)
// are settings too, never constants of the program: read from "backend-settings.json" in the
// data directory or the environment, and otherwise generated once per install and kept in
// "backend-secrets.json" (owner read/write only). Never log them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Backend {

struct PayloadSecrets {
    std::string Key;  // 24 ASCII characters: AES-192
    std::string Iv;   // 16 decimal digits

    bool IsValid() const;
    // Environment (MOORVALE_PAYLOAD_KEY, MOORVALE_PAYLOAD_IV), else the secrets file in dir,
    // else new random values written there.
    static PayloadSecrets LoadOrCreate(const std::filesystem::path& dir);
};

// The receipt-signing secret: the environment, else the secret file in dir, else a new random
// one written there.
std::string LoadOrCreateReceiptSecret(const std::filesystem::path& dir);

struct BackendSettings {
    std::string TitleId = "MOORVALE";
    // PBKDF2-HMAC-SHA256 rounds for stored passwords.
    int PasswordIterations = 200000;
    int64_t SessionLifetimeSeconds = 24 * 3600;
    // Accounts with the administrator role (tools such as restore and mail sending).
    std::vector<std::string> AdministratorPlayerIds;
    // Empty: the function host runs on the local loopback host. Otherwise its base address.
    std::string FunctionHostBaseUrl;
    // Empty: the game runs its own embedded backend. Otherwise the base address of a shared
    // server (moorvale-server) that the game's backend calls, web functions and sign-in go to.
    std::string SharedServerUrl;
    // When set, a new contact e-mail counts as confirmed at once. Otherwise the server writes the
    // confirmation mail to its outbox and the address stays "Pending" until its link is followed.
    bool ContactEmailAutoConfirm = false;
    // Where the server writes each mail it would send, one file per mail; empty writes none (the
    // mails stay in the database's outbox only). Load sets dir/"outbox".
    std::string OutboxDir;
    // The start of the links in those mails; the token follows.
    std::string MailLinkBaseUrl = "https://moorvale.example.com/account";
    int MailLimit = 50;
    double StartingQuorBalance = 0.0;
    PayloadSecrets Payload;
    // The key the server signs purchase receipts with (HMAC-SHA256): "ReceiptSecret" of the
    // settings file, MOORVALE_RECEIPT_SECRET, or a random one made once per install and kept in
    // "backend-receipt-secret.json". Never log it.
    std::string ReceiptSecret;

    // Defaults, overlaid by dir/"backend-settings.json" when present, with the payload secrets
    // of PayloadSecrets::LoadOrCreate(dir) unless the file sets both.
    static BackendSettings Load(const std::filesystem::path& dir);
};

}  // namespace Platform::Backend
