/*
 * Serves the game's backend requests for mail, save sync, the wallet with its quests and
 * referrals, accounts and analytics; Register ties the handlers to their request names. A handler
 * that changes a record loads it as JSON, edits the copy in memory and writes it back, so an edit
 * counts only once it is saved. Input it cannot accept mostly ends in a FunctionError. The wallet
 * has one path for this: LoadWallet brings the stored record up to date with the catalogue, the
 * day and the account, and SaveWallet writes it and passes the points to the leaderboard.
 */
#include "server/GameFunctions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "platform/engine/Paths.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"
#include "platform/text/Crypto.h"
#include "platform/text/Guid.h"
#include "server/LiveOpsFunctions.h"
#include "server/OfferwallFunctions.h"
#include "server/ShopFunctions.h"

namespace Server {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;
using json = nlohmann::json;

namespace {

// The 64-bit type matters: 30 days are 2,592,000,000 ms, more than an int holds. Dividing a UTC
// time in milliseconds by this gives its day number.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// Partner-quest properties the server treats specially.
enum QuestProp : int {
    // These numbers are compared with the "Property" member of the quest catalogue, so they are
    // part of the data format. Renumbering one would put existing quests under another rule.
    JoinChannel = 3,
    BitgetWallet = 7,
    DailyLogin = 8,
    LinkEmail = 9,
    ConnectSEIWallet = 10,
    InviteFriend = 11,
    CompleteDailyQuest = 15,
    PlayTimeMinutes = 16,
    FullyUpgradeWorld1 = 17,
    FullyUpgradeWorld2 = 18,
};

// Missing, not a string, or j not being an object all read as empty text, so callers need only
// test for empty().
std::string Str(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// A whole-number member of a record, a request or title data: missing, not a number, out of T's
// range, or a member of something that is no object all read as the fallback.
template <class T = int>
T Num(const json& j, const char* key, T fallback) {
    return Platform::CheckedNumber::MemberOr<T>(j, key, fallback);
}

// Only absent members are filled in, so an answer that brings its own "Error", such as the refusal
// in QuorPurchase, keeps it.
json HostAnswer(json own = json::object()) {
    if (!own.contains("Error")) own["Error"] = "";
    if (!own.contains("ApiLog")) own["ApiLog"] = json::object();
    if (!own.contains("Modifiers")) own["Modifiers"] = nullptr;
    return own;
}

// ---- mailbox ---------------------------------------------------------------------------------

json LoadInventory(FunctionContext& ctx, const std::string& playerId) {
    // A missing or malformed record becomes an empty mailbox. Nothing is written here: the caller
    // saves the result. The limit is taken from the settings on each load, so a changed setting
    // also reaches mailboxes stored earlier.
    auto inv = ctx.GetJson(playerId, DataScope::User, "MailInventory");
    if (!inv || !inv->is_object()) inv = json{{"Mails", json::object()}, {"Limit", ctx.Settings().MailLimit}};
    // Indexing creates an absent "Mails" as null, so this one test covers both a missing member
    // and one of the wrong type.
    if (!(*inv)["Mails"].is_object()) (*inv)["Mails"] = json::object();
    (*inv)["Limit"] = ctx.Settings().MailLimit;
    return *inv;
}

// An end date that cannot be read counts as expired, which makes the mail unclaimable and open to
// pruning. A mail is still valid at the exact moment of its end date.
bool IsExpired(const json& mail, int64_t nowMs) {
    auto end = GameFunctions::ParseMailDate(Str(mail, "EndDate"));
    return !end || *end < nowMs;
}

// Builds a mail from a welcome-mail entry or from the request of the send tool, which share their
// member names. With "DurationDays" 7 the end date lies 604,800,000 ms after the start; without it
// the mail lasts 30 days.
json NewMail(const std::string& id, const json& spec, int64_t nowMs) {
    const int days = Num(spec, "DurationDays", 30);
    return json{{"MailId", id},
                {"Title", Str(spec, "Title")},
                {"Desc", Str(spec, "Desc")},
                {"MailType", Num(spec, "MailType", 0)},
                {"StartDate", GameFunctions::FormatMailDate(nowMs)},
                {"EndDate", GameFunctions::FormatMailDate(nowMs + days * kDayMs)},
                {"LstRewards", Str(spec, "LstRewards")},
                {"IsRead", false},
                {"IsClaim", false},
                {"IsDelete", false}};
}

// Keeps the mailbox within its limit: deleted mails go first, then expired ones, oldest first.
void Prune(json& inv, int limit, int64_t nowMs) {
    // The first pass takes deleted mails, the second expired ones, and each runs only while the
    // mailbox is over its limit. With a limit of 3 and five mails, one deleted and one expired,
    // each pass removes one. Mails that are neither stay, even if the mailbox is then still too
    // full.
    auto& mails = inv["Mails"];
    for (int pass = 0; pass < 2 && static_cast<int>(mails.size()) > limit; ++pass) {
        // Keys are collected first because erasing from the object inside the loop would
        // invalidate the iterator.
        std::vector<std::pair<std::string, std::string>> victims;
        for (auto it = mails.begin(); it != mails.end(); ++it) {
            const bool drop = pass == 0 ? it->value("IsDelete", false) : IsExpired(*it, nowMs);
            if (drop) victims.emplace_back(Str(*it, "StartDate"), it.key());
        }
        // The dates are zero-padded with the year first, so sorting them as text puts the oldest
        // first. Equal dates fall back to the order of the mail ids.
        std::sort(victims.begin(), victims.end());
        for (auto& [date, id] : victims) {
            // Stopping at the limit leaves the remaining deleted or expired mails in the record
            // until room is needed again.
            if (static_cast<int>(mails.size()) <= limit) break;
            mails.erase(id);
        }
    }
}

// Each player gets the welcome mails once, whatever reached the mailbox before.
void SeedWelcomeMails(FunctionContext& ctx, json& inv) {
    // The marker lives in its own data entry, not in the mailbox, so pruning or deleting a welcome
    // mail does not bring it back. The mails are added to inv in memory only; the caller saves
    // them.
    if (ctx.GetData(ctx.PlayerId, DataScope::Internal, "WelcomeMailsSent")) return;
    ctx.SetData(ctx.PlayerId, DataScope::Internal, "WelcomeMailsSent", "1");
    const auto& welcome = ctx.ServerData("WelcomeMails");
    if (!welcome.is_array()) return;
    for (const auto& spec : welcome) {
        const auto id = Str(spec, "MailId");
        // A mail already stored under this id is kept as it is, so its read and claimed flags are
        // not reset.
        if (!id.empty() && !inv["Mails"].contains(id)) inv["Mails"][id] = NewMail(id, spec, ctx.NowMs);
    }
}

// Grants of an item-list text ("1_500;2_10") in the form the client applies.
json RewardModifiers(const std::string& rewards) {
    // In each entry the first part is the item type, the last is the count, and everything before
    // the last is the item id. "1_500;2_10" gives AddCoin 500 and AddGem 10, while "34_7_1" gives
    // AddSkin "34_7".
    json m = json::object();
    int64_t coin = 0, gem = 0, clover = 0;
    std::stringstream entries(rewards);
    for (std::string entry; std::getline(entries, entry, ';');) {
        std::vector<std::string> parts;
        std::stringstream ss(entry);
        for (std::string p; std::getline(ss, p, '_');) parts.push_back(p);
        if (parts.size() < 2) continue;
        int64_t count = 0;
        int type = 0;
        // The conversions throw on text that is no number or is out of range. Such an entry is
        // dropped and the others still count.
        try {
            count = std::stoll(parts.back());
            type = std::stoi(parts.front());
        } catch (...) {
            continue;
        }
        std::string id;
        for (size_t i = 0; i + 1 < parts.size(); ++i) id += (i ? "_" : "") + parts[i];
        switch (type) {
            case 1:
                // Several entries may carry the same currency, for example when many mails are
                // claimed at once. Their sum stops at the type's limit instead of overflowing.
                coin = Platform::CheckedNumber::SaturatingAdd(coin, count);
                break;
            case 2:
                gem = Platform::CheckedNumber::SaturatingAdd(gem, count);
                break;
            case 3:
                clover = Platform::CheckedNumber::SaturatingAdd(clover, count);
                break;
            case 34:
                m["AddSkin"] = id;
                break;
            case 39:
                m["AddMountItem"] = id;
                break;
            case 35:
                m["AddPass"] = 1;
                break;
            case 40:
                m["AddNoAds"] = 1;
                break;
            default:
                break;  // shown by the client only
        }
    }
    // A currency whose total is zero or negative is left out of the answer.
    if (coin > 0) m["AddCoin"] = coin;
    if (gem > 0) m["AddGem"] = gem;
    if (clover > 0) m["AddClover"] = clover;
    return m;
}

// Welcome mails are added before pruning so that they count towards the limit. Deleted and expired
// mails keep the read flag they had.
json MailGet(FunctionContext& ctx, const json&) {
    json inv = LoadInventory(ctx, ctx.PlayerId);
    SeedWelcomeMails(ctx, inv);
    Prune(inv, ctx.Settings().MailLimit, ctx.NowMs);
    const json answer = inv;  // the player sees which mails are new in this answer
    for (auto& mail : inv["Mails"])
        if (!mail.value("IsDelete", false) && !IsExpired(mail, ctx.NowMs)) mail["IsRead"] = true;
    ctx.SetJson(ctx.PlayerId, DataScope::User, "MailInventory", inv);
    return HostAnswer({{"MailInventoryServerModel", answer}});
}

// Claims one mail or all claimable ones. A single mail that cannot be claimed is an error, whereas
// claiming all skips such mails and fails only if nothing is left to give.
json MailClaimReward(FunctionContext& ctx, const json& arg) {
    json inv = LoadInventory(ctx, ctx.PlayerId);
    // A "MailId" given as text wins over "ClaimAll": a request with both claims just that mail.
    const bool claimAll =
        arg.value("ClaimAll", false) && !(arg.contains("MailId") && arg["MailId"].is_string());
    std::vector<std::string> ids;
    if (claimAll) {
        for (auto it = inv["Mails"].begin(); it != inv["Mails"].end(); ++it) ids.push_back(it.key());
    } else {
        const auto id = Str(arg, "MailId");
        if (id.empty()) throw FunctionError("MailId is required");
        if (!inv["Mails"].contains(id)) throw FunctionError("Mail not found");
        ids.push_back(id);
    }
    std::string rewards;
    // The flags are set in memory only, so an exception thrown in this loop or just after it
    // leaves the stored mailbox unchanged.
    for (const auto& id : ids) {
        auto& mail = inv["Mails"][id];
        const bool claimable = !mail.value("IsDelete", false) && !IsExpired(mail, ctx.NowMs) &&
                               !Str(mail, "LstRewards").empty() && !mail.value("IsClaim", false);
        if (!claimable) {
            if (claimAll) continue;
            if (mail.value("IsClaim", false)) throw FunctionError("Mail already claimed");
            throw FunctionError("Mail cannot be claimed");
        }
        mail["IsClaim"] = true;
        mail["IsRead"] = true;
        // Texts are joined with the separator RewardModifiers splits on: "1_500" and "2_10" become
        // "1_500;2_10".
        rewards += (rewards.empty() ? "" : ";") + Str(mail, "LstRewards");
    }
    if (claimAll && rewards.empty()) throw FunctionError("Nothing to claim");
    // The claimed flags are stored before the rewards are answered; a repeated request then finds
    // the mail already claimed and grants nothing more.
    ctx.SetJson(ctx.PlayerId, DataScope::User, "MailInventory", inv);
    json modifiers = RewardModifiers(rewards);
    modifiers["MailInventory"] = inv;
    return HostAnswer({{"MailId", claimAll ? json(nullptr) : json(ids.front())},
                       {"Rewards", rewards},
                       {"Modifiers", modifiers}});
}

// Deleting only sets a flag. The entry leaves the record when Prune needs the room, so a deleted
// mail can still be present in the answer.
json MailDelete(FunctionContext& ctx, const json& arg) {
    json inv = LoadInventory(ctx, ctx.PlayerId);
    const auto id = Str(arg, "MailId");
    if (arg.value("DeleteAll", false)) {
        // Deleting all spares mails the player is not done with: one with rewards must be claimed,
        // one without must be read. Deleting by id has no such condition.
        for (auto& mail : inv["Mails"]) {
            const bool done =
                Str(mail, "LstRewards").empty() ? mail.value("IsRead", false) : mail.value("IsClaim", false);
            if (done) mail["IsDelete"] = true;
        }
    } else {
        if (id.empty()) throw FunctionError("MailId is required");
        if (!inv["Mails"].contains(id)) throw FunctionError("Mail not found");
        inv["Mails"][id]["IsDelete"] = true;
    }
    Prune(inv, ctx.Settings().MailLimit, ctx.NowMs);
    ctx.SetJson(ctx.PlayerId, DataScope::User, "MailInventory", inv);
    return HostAnswer({{"MailId", id}, {"Modifiers", {{"MailInventory", inv}}}});
}

// Works on the mailbox of the player named in the request, not on the caller's. The request itself
// serves as the mail's description for NewMail. Each call makes a new id, so sending the same
// request twice delivers two mails.
json ToolSendMailToPlayer(FunctionContext& ctx, const json& arg) {
    const auto target = Str(arg, "PlayFabId");
    if (target.empty() || !ctx.PlayerExists(target)) throw FunctionError("No such player");
    if (Str(arg, "Title").empty()) throw FunctionError("Title is required");
    json inv = LoadInventory(ctx, target);
    const auto id = Guid::NewGuid();
    inv["Mails"][id] = NewMail(id, arg, ctx.NowMs);
    Prune(inv, ctx.Settings().MailLimit, ctx.NowMs);
    ctx.SetJson(target, DataScope::User, "MailInventory", inv);
    return HostAnswer({{"ApiLog", {{"MailId", id}}}});
}

// ---- model sync ------------------------------------------------------------------------------

json SyncModelAzure(FunctionContext& ctx, const json& arg) {
    // The request maps model names to JSON text. For each accepted name one side wins: either the
    // server's copy goes back in the updates or the client's copy is stored.
    if (!arg.contains("DctLocalModels") || !arg["DctLocalModels"].is_object())
        throw FunctionError("DctLocalModels is required");
    json updates = json::object();
    json log = json::object();
    for (auto it = arg["DctLocalModels"].begin(); it != arg["DctLocalModels"].end(); ++it) {
        const std::string key = it.key();
        const bool keyOk =
            !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
                // The cast is needed because isalnum is undefined for negative char values, which
                // bytes above 127 can be.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
        // The account model holds credentials and the server-owned models are written here only.
        if (!keyOk || key == "Account" || key == "MailInventory" || key == "Storage" ||
            key == "SEIWalletData") {
            // A refused name is logged, cut to 64 characters, and the other models are still
            // processed. A bad model under an accepted name ends the whole request instead.
            log[key.substr(0, 64)] = "refused";
            continue;
        }
        if (!it->is_string()) throw FunctionError("Model " + key + " must be JSON text");
        auto model = Platform::BoundedJson::Parse(it->get<std::string>());
        if (model.is_discarded() || !model.is_object())
            throw FunctionError("Model " + key + " is not a JSON object");
        // Models are kept in the read-only scope, where SyncedPrestigeLevel later reads
        // "GeneralData" to judge the upgrade quests.
        auto stored = ctx.GetJson(ctx.PlayerId, DataScope::ReadOnly, key);
        const auto version = [](const json& m) {
            return Platform::CheckedNumber::MemberOr<int64_t>(m, "Version", 0);
        };
        // With version 5 stored, a client sending 4 gets the stored copy back, while 5 or 6
        // replaces it: a tie goes to the client. A missing or unreadable version counts as 0.
        if (stored && stored->is_object() && version(*stored) > version(model)) {
            updates[key] = *stored;  // the server's copy is newer: the client takes it
        } else {
            ctx.SetJson(ctx.PlayerId, DataScope::ReadOnly, key, model);
        }
    }
    return HostAnswer({{"ApiLog", log}, {"DctUpdateModels", updates}});
}

// ---- wallet ----------------------------------------------------------------------------------

json QuestCatalogEntry(FunctionContext& ctx, int id) {
    // An unknown id gives a null value, so callers test is_object() before using the entry.
    const auto& quests = ctx.ServerData("SEIQuests");
    if (quests.is_array())
        for (const auto& q : quests)
            if (Num(q, "ID", -1) == id) return q;
    return nullptr;
}

// Returns the wallet brought up to date, creating a starting record if there is none. It saves
// nothing, so new quests, the daily reset and credited progress last only if the caller passes the
// result to SaveWallet. The order matters: the daily reset comes before the server's credits,
// otherwise it would clear a login credited in the same call.
json LoadWallet(FunctionContext& ctx, const std::string& playerId) {
    auto w = ctx.GetJson(playerId, DataScope::Internal, "SEIWalletData");
    json wallet;
    if (w && w->is_object()) {
        wallet = *w;
    } else {
        wallet = json{{"Email", {{"EmailAddress", ""}, {"VerificationStatus", ""}}},
                      {"Wallet", {{"WalletAddress", ""}, {"Balance", 0.0}}},
                      {"Points", {{"OSKREL", 0.0}, {"QUOR", ctx.Settings().StartingQuorBalance}}},
                      {"Referrer", ""},
                      {"Referees", json::array()},
                      {"Quest", {{"Timestamp", ctx.NowMs}, {"List", json::array()}}}};
    }
    // Quests the catalogue offers but the record lacks are added; the catalogue decides targets.
    auto& list = wallet["Quest"]["List"];
    const auto& catalog = ctx.ServerData("SEIQuests");
    if (catalog.is_array()) {
        for (const auto& q : catalog) {
            // The fallbacks differ on purpose: a list record without an id reads as -2 and so
            // cannot match a catalogue entry without one, which reads as -1.
            const int id = Num(q, "ID", -1);
            const bool present =
                std::any_of(list.begin(), list.end(), [&](const json& e) { return Num(e, "ID", -2) == id; });
            if (!present)
                list.push_back(json{{"IsTitle", q.value("IsTitle", false)},
                                    {"TitleKey", Str(q, "TitleKey")},
                                    {"ID", id},
                                    {"Progress", 0},
                                    {"Target", Num(q, "Target", 1)},
                                    {"Claimed", false}});
        }
    }
    // Daily quests start again on each UTC day.
    const int64_t lastDay = Num<int64_t>(wallet["Quest"], "Timestamp", 0) / kDayMs;
    // Day numbers are compared, not elapsed time: a visit one minute before midnight UTC and
    // another one minute after it fall on different days. A missing timestamp reads as day 0 and
    // so leads to a reset.
    if (lastDay != ctx.NowMs / kDayMs) {
        for (auto& e : list) {
            auto q = QuestCatalogEntry(ctx, Num(e, "ID", -1));
            if (q.is_object() && q.value("Daily", false)) {
                e["Progress"] = 0;
                e["Claimed"] = false;
            }
        }
        // Moved only on a reset, so later loads on the same day leave the daily quests alone.
        wallet["Quest"]["Timestamp"] = ctx.NowMs;
    }
    // The e-mail fields are overwritten from the account on each load; the values stored in the
    // wallet are only a copy.
    const auto account = ctx.AccountInfo(playerId);
    wallet["Email"]["EmailAddress"] = account.ContactEmail.value_or("");
    wallet["Email"]["VerificationStatus"] = account.ContactEmailVerificationStatus;
    // The account's own state: a login e-mail that is also the confirmed contact address.
    const bool linked = account.LoginEmail && !account.LoginEmail->empty() &&
                        account.ContactEmail == account.LoginEmail &&
                        account.ContactEmailVerificationStatus == "Confirmed";
    // Server-only quests.
    for (auto& e : list) {
        // A quest no longer in the catalogue stays in the player's list with its last state.
        auto q = QuestCatalogEntry(ctx, Num(e, "ID", -1));
        if (!q.is_object()) continue;
        const int prop = Num(q, "Property", 0);
        const int target = Num(e, "Target", 1);
        // Loading the wallet is itself the login. Only progress is credited here; the points are
        // paid when the quest is claimed through QuestComplete.
        if (prop == DailyLogin) e["Progress"] = target;
        if ((prop == LinkEmail || prop == ConnectSEIWallet) && linked) e["Progress"] = target;
        if (prop == InviteFriend)
            e["Progress"] = std::min<int>(target, static_cast<int>(wallet["Referees"].size()));
    }
    return wallet;
}

// The wallet event's leaderboard ranks by points, which only the server changes: the statistic
// (of each event record in title data) follows the points balance, in whole points.
void RecordEventScore(FunctionContext& ctx, const std::string& playerId, const json& wallet) {
    // A balance of 12.9 ranks as 12. The range is limited before the conversion because casting a
    // double that does not fit the integer type is undefined.
    const double points = wallet["Points"].value("OSKREL", 0.0);
    const auto whole = static_cast<int64_t>(std::clamp(std::floor(points), 0.0, 2147483647.0));
    // Each record is handled by itself: one that is missing, unreadable or without a statistic
    // name is passed over and the other still gets its score.
    for (const char* key : {"ConfigSEIEvent", "ConfigSEIEvent_Dev"}) {
        auto text = ctx.TitleData(key);
        if (!text) continue;
        auto config = Platform::BoundedJson::Parse(*text);
        const std::string name = config.is_object() ? Str(config, "StatisticName") : std::string();
        if (!name.empty()) ctx.SetStatistic(playerId, name, whole);
    }
}

// Wallet changes must go through here rather than straight to SetJson, or the leaderboard would
// fall behind the points.
void SaveWallet(FunctionContext& ctx, const std::string& playerId, const json& wallet) {
    ctx.SetJson(playerId, DataScope::Internal, "SEIWalletData", wallet);
    RecordEventScore(ctx, playerId, wallet);
}

// Saves what it has just loaded, so that a daily reset or newly offered quests are kept even if
// the player does nothing else.
json WalletInfo(FunctionContext& ctx, const json&) {
    json wallet = LoadWallet(ctx, ctx.PlayerId);
    SaveWallet(ctx, ctx.PlayerId, wallet);
    return json{{"Error", ""}, {"ApiLog", json::object()}, {"SEIWalletData", wallet}};
}

// Reads the account without changing it; an address the account lacks is answered as empty text.
json AccountEmailInfo(FunctionContext& ctx, const json&) {
    const auto a = ctx.AccountInfo(ctx.PlayerId);
    return json{{"Error", ""},
                {"ApiLog", json::object()},
                {"ContactEmail", a.ContactEmail.value_or("")},
                {"LoginEmail", a.LoginEmail.value_or("")},
                {"VerificationStatus", a.ContactEmailVerificationStatus}};
}

// Only counts calls by event name: the third call with the same name stores 3. A count at the
// type's limit stays there.
json DummyTransaction(FunctionContext& ctx, const json& arg) {
    const auto name = Str(arg, "EventName");
    if (name.empty() || name.size() > 64) throw FunctionError("EventName is required");
    auto counts =
        ctx.GetJson(ctx.PlayerId, DataScope::Internal, "SEIDummyTransactions").value_or(json::object());
    if (!counts.is_object()) counts = json::object();
    counts[name] = Platform::CheckedNumber::SaturatingAdd(Num<int64_t>(counts, name.c_str(), 0), 1);
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, "SEIDummyTransactions", counts);
    return json{{"Error", ""}, {"ApiLog", json::object()}, {"Completed", true}};
}

// One whole-number entry of the typed save the player last synced ("GeneralData"); missing, not
// of the integer type, or not a number reads as the fallback.
int SyncedInt(const json& save, const std::string& key, int fallback) {
    // An entry is an object with "Type" 0 for integers and the number as text in "Data".
    if (!save.is_object() || !save.contains("DataDict") || !save["DataDict"].is_object()) return fallback;
    const auto& dict = save["DataDict"];
    auto it = dict.find(key);
    if (it == dict.end() || !it->is_object() || Num(*it, "Type", -1) != 0) return fallback;
    const std::string text = Str(*it, "Data");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12a", " 12" and empty text give the
    // fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// A world's prestige level as the player's synced save has it: its level plus its level count for
// each prestige reset. The level is held to the world's levels and the resets to the rows the
// world has, so an edited save cannot go past a fully upgraded world.
int SyncedPrestigeLevel(FunctionContext& ctx, int world) {
    // With 10 levels and at most 2 resets, a save at level 4 after one reset gives 4 + 10 * 1 =
    // 14, and no save can give more than 10 + 10 * 2 = 30. A world the data does not list gives 1.
    const auto& worlds = ctx.ServerData("Worlds");
    const std::string id = std::to_string(world);
    const json none = json::object();
    const json& w = worlds.is_object() && worlds.contains(id) ? worlds[id] : none;
    // At least one level, and no fewer than zero resets, keeps the upper bounds of the clamps
    // below from falling under their lower bounds, which std::clamp does not allow.
    const int levels = std::max(1, Num(w, "LevelCount", 1));
    const int maxResets = std::max(0, Num(w, "MaxResets", 0));
    const auto save = ctx.GetJson(ctx.PlayerId, DataScope::ReadOnly, "GeneralData").value_or(json::object());
    const int level = std::clamp(SyncedInt(save, "HotelLvl" + id, 1), 1, levels);
    const int resets = std::clamp(SyncedInt(save, "PrestigeResetTimes" + id, 0), 0, maxResets);
    return level + levels * resets;
}

// For each report it first works out how much progress the quest's own rule accepts, then raises
// the stored progress, then pays the claim if one was asked for. The wallet is loaded first so
// that the daily reset and the server's credits are in place before anything is judged.
json QuestComplete(FunctionContext& ctx, const json& arg) {
    if (!arg.contains("ProgressList") || !arg["ProgressList"].is_array())
        throw FunctionError("ProgressList is required");
    json wallet = LoadWallet(ctx, ctx.PlayerId);
    auto reports = ctx.GetJson(ctx.PlayerId, DataScope::Internal, "SEIQuestReports").value_or(json::object());
    if (!reports.is_object()) reports = json::object();
    auto& list = wallet["Quest"]["List"];
    json claimed = json::array();
    json log = json::object();
    for (const auto& p : arg["ProgressList"]) {
        // Entries without a usable id are skipped silently, since there is no id to log them
        // under.
        if (!p.is_object() || !p.contains("ID") || !p["ID"].is_number_integer()) continue;
        const auto checkedId = Platform::CheckedNumber::FromJson<int>(p["ID"]);
        if (!checkedId) continue;
        const int id = *checkedId;
        auto entry =
            std::find_if(list.begin(), list.end(), [&](const json& e) { return Num(e, "ID", -2) == id; });
        const auto q = QuestCatalogEntry(ctx, id);
        if (entry == list.end() || !q.is_object()) {
            log[std::to_string(id)] = "unknown quest";
            continue;
        }
        const int target = Num(*entry, "Target", 1);
        const int current = Num(*entry, "Progress", 0);
        // Without a reported progress the current one stands in, so a request can claim a quest
        // without restating its progress.
        const int reported = Platform::CheckedNumber::MemberOr<int>(p, "Progress", current);
        const int prop = Num(q, "Property", 0);
        int next = current;
        switch (prop) {
            case JoinChannel:
            case DailyLogin:
            case InviteFriend:
            case LinkEmail:
            case ConnectSEIWallet:
                break;  // the server alone credits these, from what it knows of the account
            case BitgetWallet:
            case PlayTimeMinutes: {
                // At most one minute of play per minute since the last accepted report.
                const std::string k = std::to_string(id);
                // With progress 10, target 60, a last accepted report five minutes ago and 40
                // reported, the result is min(40, 10 + 5, 60) = 15. The first report has no
                // earlier time and may add one minute. A clock that went back adds nothing.
                const int64_t last = Num<int64_t>(reports, k.c_str(), 0);
                const int64_t minutes = last == 0 ? 1 : std::max<int64_t>(0, (ctx.NowMs - last) / 60000);
                // Limiting the minutes to the target first makes the value fit an int, however
                // long ago the last report was.
                const int allowed = static_cast<int>(std::min<int64_t>(minutes, target));
                next = static_cast<int>(std::min<int64_t>({reported, int64_t{current} + allowed, target}));
                // The time moves only when progress was gained, so a report that adds nothing does
                // not use up the minutes already passed.
                if (next > current) reports[k] = ctx.NowMs;
                break;
            }
            case CompleteDailyQuest:
                // No more than the day's daily quests can have been claimed.
                next = std::clamp(reported, 0, std::max(target, Num(q, "Max", target)));
                break;
            case FullyUpgradeWorld1:
            case FullyUpgradeWorld2:
                // What the device says is ignored: the level comes from the save it synced.
                next = std::min(SyncedPrestigeLevel(ctx, prop == FullyUpgradeWorld1 ? 1 : 2), target);
                break;
            default:
                // Other quests are all or nothing: with target 5 only a report of exactly 5 is
                // accepted, and 4 or 6 changes nothing.
                next = reported == target ? target : current;
                break;
        }
        // Reports can only raise progress, and a claimed quest no longer moves.
        if (next > current && !entry->value("Claimed", false)) (*entry)["Progress"] = next;
        const bool wantsClaim = p.value("Claim", false);
        // Progress is read again after the update, so one report can both finish a quest and claim
        // it. The claimed flag stops a second payment, also when the same id appears twice in one
        // request.
        if (wantsClaim && !entry->value("IsTitle", false) && !entry->value("Claimed", false) &&
            Num(*entry, "Progress", 0) >= target) {
            (*entry)["Claimed"] = true;
            wallet["Points"]["OSKREL"] = wallet["Points"].value("OSKREL", 0.0) + q.value("VyPoint", 0.0);
            claimed.push_back(id);
        } else if (wantsClaim) {
            log[std::to_string(id)] = "not claimable";
        }
    }
    // Saved even when nothing was claimed, because progress or the daily reset may have changed.
    // The report times are kept in a record of their own, outside the wallet sent to the client.
    SaveWallet(ctx, ctx.PlayerId, wallet);
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, "SEIQuestReports", reports);
    json answer{{"Error", ""}, {"ApiLog", log}, {"SEIWalletData", wallet}};
    if (!claimed.empty()) answer["TotalQuestComplete"] = claimed;
    return answer;
}

// Without a readable setting this is 0: a referral is then still recorded, but earns no points.
double ReferralEarnPoint(FunctionContext& ctx) {
    auto text = ctx.TitleData("ConfigSEIReferral");
    if (!text) return 0.0;
    auto j = Platform::BoundedJson::Parse(*text);
    return j.is_object() ? j.value("ReferralEarnPoint", 0.0) : 0.0;
}

// The referral code is the referrer's player id, accepted in either letter case. A refusal is a
// normal answer with a text key in "ErrorKey" and an empty "Error"; it changes nothing.
json ReferralConfirm(FunctionContext& ctx, const json& arg) {
    std::string code = Str(arg, "ReferralCode");
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    json wallet = LoadWallet(ctx, ctx.PlayerId);
    auto refuse = [&](const char* key) {
        return json{{"Error", ""}, {"ApiLog", json::object()}, {"ErrorKey", key}, {"SEIWalletData", wallet}};
    };
    if (code.empty() || code.size() > 64 || !ctx.PlayerExists(code)) return refuse("txtReferralInvalid");
    // Also needed for the saves below: with the player's own code, two separate copies of one
    // record would be edited and the second save would overwrite the first.
    if (code == ctx.PlayerId) return refuse("txtReferralSelf");
    // A recorded referrer is final, so the points are earned once per player.
    if (!Str(wallet, "Referrer").empty()) return refuse("txtReferralAlready");
    const double points = ReferralEarnPoint(ctx);
    wallet["Referrer"] = code;
    wallet["Points"]["OSKREL"] = wallet["Points"].value("OSKREL", 0.0) + points;
    json referrer = LoadWallet(ctx, code);
    // The referrer's invite quest follows the length of this list; its progress rises the next
    // time that wallet is loaded.
    referrer["Referees"].push_back(json{{"ID", ctx.PlayerId}, {"Vy", points}});
    SaveWallet(ctx, code, referrer);
    SaveWallet(ctx, ctx.PlayerId, wallet);
    return json{{"Error", ""}, {"ApiLog", json::object()}, {"ErrorKey", ""}, {"SEIWalletData", wallet}};
}

// Declared ahead because QuorPurchase needs it and the body stands with the account functions.
std::optional<double> EncryptedNumber(FunctionContext& ctx, const json& arg);

json QuorPurchase(FunctionContext& ctx, const json& arg) {
    // The encrypted payload must come from a client holding the shared key; the price in it is
    // not trusted: the server's catalogue decides what the product costs.
    if (Str(arg, "EncryptData").empty()) throw FunctionError("EncryptData is required");
    if (!EncryptedNumber(ctx, arg)) throw FunctionError("Payload could not be read");
    const auto productId = Str(arg, "ProductId");
    if (productId.empty()) throw FunctionError("ProductId is required");
    const auto& catalog = ctx.ServerData("QuorCatalog");
    if (!catalog.is_object() || !catalog.contains(productId) || !catalog[productId].is_number())
        throw FunctionError("Unknown product");
    // A negative price is refused below, since subtracting it would add to the balance. The small
    // tolerance absorbs rounding: 1.0 - 0.9 leaves 0.09999999999999998, which still buys something
    // priced 0.1.
    const double price = catalog[productId].get<double>();
    json wallet = LoadWallet(ctx, ctx.PlayerId);
    const double balance = wallet["Points"].value("QUOR", 0.0);
    if (price < 0 || balance + 1e-9 < price) {
        return HostAnswer({{"Success", false}, {"Error", "Not enough QUOR"}});
    }
    wallet["Points"]["QUOR"] = balance - price;
    SaveWallet(ctx, ctx.PlayerId, wallet);
    // The purchase is noted after the charge has been saved. A history that is not a list is
    // started afresh.
    auto history = ctx.GetJson(ctx.PlayerId, DataScope::Internal, "QuorPurchases").value_or(json::array());
    if (!history.is_array()) history = json::array();
    history.push_back(json{{"ProductId", productId}, {"Price", price}, {"Time", ctx.NowMs}});
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, "QuorPurchases", history);
    return HostAnswer(
        {{"Success", true}, {"ApiLog", {{"Price", price}}}, {"Modifiers", {{"SEIWalletData", wallet}}}});
}

// ---- accounts --------------------------------------------------------------------------------

std::optional<double> EncryptedNumber(FunctionContext& ctx, const json& arg) {
    // The decrypted text must be a bare JSON number such as 12.5. Empty, undecryptable and
    // non-numeric payloads all give no value, so callers cannot tell these cases apart.
    const auto payload = Str(arg, "EncryptData");
    if (payload.empty()) return std::nullopt;
    const auto& secrets = ctx.Settings().Payload;
    auto plain = Crypto::DecryptString(secrets.Key, secrets.Iv, payload);
    if (!plain.ok) return std::nullopt;
    auto number = Platform::BoundedJson::Parse(plain.value);
    if (number.is_discarded() || !number.is_number()) return std::nullopt;
    return number.get<double>();
}

// Only tags the caller's account; no stored data is touched here, which is why RestoreAccount can
// undo it by removing the tag.
json DeleteAccount(FunctionContext& ctx, const json&) {
    ctx.AddTag(ctx.PlayerId, ctx.DeletedTag());
    return json{{"Error", ""}, {"ApiLog", json::object()}};
}

json RestoreAccount(FunctionContext& ctx, const json& arg) {
    const auto id = Str(arg, "PlayFabId");
    if (id.empty() || !ctx.PlayerExists(id)) throw FunctionError("No such player");
    ctx.RemoveTag(id, ctx.DeletedTag());
    return json{{"Error", ""}, {"ApiLog", json::object()}};
}

}  // namespace

// Lets code outside this file use the helper, which the unnamed namespace hides.
std::optional<double> GameFunctions::ReadEncryptedNumber(FunctionContext& ctx, const json& arg) {
    return EncryptedNumber(ctx, arg);
}

// Writes UTC and drops the milliseconds: 86,400,000 gives "1970/01/02 00:00:00", and so does
// 86,400,999. Prune and ParseMailDate both depend on this layout.
std::string GameFunctions::FormatMailDate(int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

std::optional<int64_t> GameFunctions::ParseMailDate(const std::string& text) {
    std::tm tm{};
    int y, mo, d, h, mi, s;
    char tail;
    // The extra character at the end catches trailing text: a date followed by anything makes the
    // count 7, and a date cut short makes it less than 6.
    if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    // The tm fields count years from 1900 and months from 0, so 2024/03 becomes 124 and 2. timegm
    // reads them as UTC, matching FormatMailDate; mktime would apply the server's time zone.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm)) * 1000;
}

// As with LoadWallet, the record returned is not yet saved; callers that change it hand it to
// SaveWalletRecord.
json GameFunctions::LoadWalletRecord(FunctionContext& ctx, const std::string& playerId) {
    return LoadWallet(ctx, playerId);
}

void GameFunctions::SaveWalletRecord(FunctionContext& ctx, const std::string& playerId, const json& wallet) {
    SaveWallet(ctx, playerId, wallet);
}

namespace {

// ---- analytics -------------------------------------------------------------------------------

constexpr size_t kMaxAnalyticsBatch = 500;
// An event with a longer name is skipped by itself, whereas a batch over its limit is refused
// whole.
constexpr size_t kMaxAnalyticsName = 64;

// Looks for the words anywhere in the name, ignoring case, so "AuthToken" matches and so does
// "TicketCount". Words added to the list must be in lower case, because they are compared with the
// lowered name.
bool SecretFieldName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"token", "email", "e-mail", "password", "receipt", "ticket", "secret"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// A batch of the game's analytics events: {"InstallId", "Dropped", "Events": [{"Seq", "Name",
// "TimeMs", "Params": [[name, value], ...]}]}. Answers how many were new; a batch sent again
// stores nothing twice. Fields that could hold a secret are not stored even if a client sends them.
json LogAnalyticsEvents(FunctionContext& ctx, const json& arg) {
    const std::string installId = Str(arg, "InstallId");
    if (installId.empty() || installId.size() > 64) throw FunctionError("No install id");
    if (!arg.contains("Events") || !arg["Events"].is_array()) throw FunctionError("No events");
    const auto& events = arg["Events"];
    if (events.size() > kMaxAnalyticsBatch) throw FunctionError("Too many events");
    int stored = 0;
    for (const auto& e : events) {
        // Sequence numbers start at 1; a missing or unreadable one reads as 0 and the event is
        // skipped.
        const auto seq = Num<int64_t>(e, "Seq", 0);
        const std::string name = Str(e, "Name");
        if (seq <= 0 || name.empty() || name.size() > kMaxAnalyticsName) continue;
        json params = json::array();
        if (e.contains("Params") && e["Params"].is_array())
            for (const auto& p : e["Params"])
                if (p.is_array() && p.size() == 2 && p[0].is_string() &&
                    !SecretFieldName(p[0].get<std::string>()))
                    params.push_back(p);
        stored += ctx.StoreAnalyticsEvent(installId, seq, name, params.dump(), Num<int64_t>(e, "TimeMs", 0));
    }
    // Kept per install id, and each later report replaces the last one rather than adding to it.
    const auto dropped = Num<int64_t>(arg, "Dropped", 0);
    if (dropped > 0)
        ctx.SetData(ctx.PlayerId, DataScope::Internal, "AnalyticsDropped." + installId,
                    std::to_string(dropped));
    return HostAnswer({{"Stored", stored}});
}

}  // namespace

// The names given here are what requests use, and several differ from the handler's own:
// "SEIInternalWalletInfo" runs WalletInfo. Changing one breaks the callers that send it.
// QuorPurchase is not registered by name here but handed to the shop as its fallback.
void GameFunctions::Register(BackendServer& server) {
    // "QUORPurchase" sells the shop's products through the shop and the rest from the wallet's catalogue.
    ShopFunctions::Register(server, ShopProductTable::Load(Platform::Paths::ContentDir()), QuorPurchase);
    server.RegisterFunction("DeleteAccount", FunctionRoad::Cloud, false, DeleteAccount);
    server.RegisterFunction("RestoreAccount", FunctionRoad::Cloud, true, RestoreAccount);
    server.RegisterFunction("SEIInternalWalletInfo", FunctionRoad::Cloud, false, WalletInfo);
    server.RegisterFunction("GetAccountEmailInfo", FunctionRoad::Cloud, false, AccountEmailInfo);
    server.RegisterFunction("SEIDummyTransaction", FunctionRoad::Cloud, false, DummyTransaction);
    server.RegisterFunction("SEIQuestComplete", FunctionRoad::Cloud, false, QuestComplete);
    server.RegisterFunction("SEIReferralConfirm", FunctionRoad::Cloud, false, ReferralConfirm);
    // Wallet event scores are the server's: no client may write them.
    server.ReserveStatisticPrefix("SEIEvent");

    server.RegisterFunction("SyncModelAzure", FunctionRoad::Host, false, SyncModelAzure);
    server.RegisterFunction("MailGet", FunctionRoad::Host, false, MailGet);
    server.RegisterFunction("MailClaimReward", FunctionRoad::Host, false, MailClaimReward);
    server.RegisterFunction("MailDelete", FunctionRoad::Host, false, MailDelete);
    // This and RestoreAccount are the two entries here registered with true; both take the player
    // to change from the request's "PlayFabId" instead of using the caller.
    server.RegisterFunction("Mail_ToolSendMailToPlayer", FunctionRoad::Host, true, ToolSendMailToPlayer);
    server.RegisterFunction("LogAnalyticsEvents", FunctionRoad::Cloud, false, LogAnalyticsEvents);
    OfferwallFunctions::Register(server);
    LiveOpsFunctions::Register(server, Platform::Paths::ContentDir());
}

}  // namespace Server
