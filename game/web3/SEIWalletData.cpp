/*
 * Fills the wallet, event and referral records from JSON and links a quest entry to its design
 * record. The readers nest: get<T>() on an outer record finds the from_json of its type, and
 * members such as Email or Quest are read through the overloads for their own types. The quoted
 * keys are the wire names, so they must stay as they are when a C++ field is renamed.
 */
#include "game/web3/SEIWalletData.h"

#include "game/core/config/ConfigManager.h"
#include "kit/backend/JsonFields.h"

namespace Game::Web3 {

namespace J = Brisko::PlayFabAPI::Json;

// Looked up by ID on each call and not stored, so an entry holds no pointer that could go stale.
Orl::Config::ConfigQuilloQuestRecord* SEIWalletQuestViewData::record() const {
    return Orl::Config::ConfigManager::configQuilloQuest.GetById(ID);
}

// The None given for a missing record maps to no credit in the wallet manager's quest rules.
Orl::Config::QuestProp SEIWalletQuestViewData::prop() const {
    const auto* r = record();
    return r ? r->Property : Orl::Config::QuestProp::None;
}

void from_json(const nlohmann::json& j, SEIWalletDataEmail& v) {
    J::RequireObject(j);
    J::Read(j, "EmailAddress", v.EmailAddress);
    J::Read(j, "VerificationStatus", v.VerificationStatus);
}

void from_json(const nlohmann::json& j, SEIWalletDataWallet& v) {
    J::RequireObject(j);
    J::Read(j, "WalletAddress", v.WalletAddress);
    J::Read(j, "Balance", v.Balance);
}

void from_json(const nlohmann::json& j, SEIWalletDataPoints& v) {
    J::RequireObject(j);
    J::Read(j, "OSKREL", v.OSKREL);
    J::Read(j, "QUOR", v.QUOR);
}

void from_json(const nlohmann::json& j, SEIWalletReferee& v) {
    J::RequireObject(j);
    J::Read(j, "ID", v.ID);
    J::Read(j, "Vy", v.Vy);
}

void from_json(const nlohmann::json& j, SEIWalletQuestViewData& v) {
    J::RequireObject(j);
    J::Read(j, "IsTitle", v.IsTitle);
    J::Read(j, "TitleKey", v.TitleKey);
    J::Read(j, "ID", v.ID);
    J::Read(j, "Progress", v.Progress);
    J::Read(j, "Target", v.Target);
    J::Read(j, "Claimed", v.Claimed);
}

void from_json(const nlohmann::json& j, SEIWalletQuest& v) {
    J::RequireObject(j);
    J::Read(j, "Timestamp", v.Timestamp);
    J::Read(j, "List", v.List);
}

// Fields are written into v one by one, so a throw halfway leaves it partly filled. The wallet
// manager reads through get<T>(), which builds a fresh value, and so does not keep such a
// half-read record.
void from_json(const nlohmann::json& j, SEIWalletData& v) {
    J::RequireObject(j);
    J::Read(j, "Email", v.Email);
    J::Read(j, "Wallet", v.Wallet);
    J::Read(j, "Points", v.Points);
    J::Read(j, "Referrer", v.Referrer);
    J::Read(j, "Referees", v.Referees);
    J::Read(j, "Quest", v.Quest);
}

void from_json(const nlohmann::json& j, ConfigSEIEventSingle& v) {
    J::RequireObject(j);
    J::Read(j, "PositionUpper", v.PositionUpper);
    J::Read(j, "PositionLower", v.PositionLower);
    J::Read(j, "Reward", v.Reward);
}

void from_json(const nlohmann::json& j, ConfigSEIEvent& v) {
    J::RequireObject(j);
    J::Read(j, "Season", v.Season);
    J::Read(j, "StatisticName", v.StatisticName);
    J::Read(j, "TsStartEvent", v.TsStartEvent);
    J::Read(j, "TsEndPlayEvent", v.TsEndPlayEvent);
    J::Read(j, "TsEndEvent", v.TsEndEvent);
    J::Read(j, "LeaderboardReward", v.LeaderboardReward);
}

void from_json(const nlohmann::json& j, ConfigSEIReferral& v) {
    J::RequireObject(j);
    J::Read(j, "ReferralEarnPercent", v.ReferralEarnPercent);
    J::Read(j, "ReferralEarnPoint", v.ReferralEarnPoint);
    J::Read(j, "LowerReferralEarnPoint", v.LowerReferralEarnPoint);
}

}  // namespace Game::Web3
