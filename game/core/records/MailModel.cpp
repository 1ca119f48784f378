/*
 * Converts one mail to and from a JSON object with fixed member names. Small helpers treat a
 * missing member and a null one alike, so what to_json writes for an unset text is read back as
 * unset.
 */
#include "game/core/records/MailModel.h"

#include <nlohmann/json.hpp>

#include "platform/text/CheckedNumber.h"

namespace Orl {

namespace {

// Leaves out untouched when there is nothing to read; a value that is not a string makes get
// throw.
void ReadText(const nlohmann::json& j, const char* name, std::optional<std::string>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    out = it->get<std::string>();
}

void ReadBool(const nlohmann::json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    out = it->get<bool>();
}

// An unset text is written as null rather than left out, so each written mail has the same set of
// members.
void WriteText(nlohmann::json& j, const char* name, const std::optional<std::string>& value) {
    j[name] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

void to_json(nlohmann::json& j, const MailModel& mail) {
    j = nlohmann::json::object();
    WriteText(j, "MailId", mail.MailId);
    WriteText(j, "Title", mail.Title);
    WriteText(j, "Desc", mail.Desc);
    j["MailType"] = static_cast<int>(mail.MailType);
    WriteText(j, "StartDate", mail.StartDate);
    WriteText(j, "EndDate", mail.EndDate);
    WriteText(j, "LstRewards", mail.LstRewards);
    j["IsRead"] = mail.IsRead;
    j["IsClaim"] = mail.IsClaim;
    j["IsDelete"] = mail.IsDelete;
}

// Members are assigned as they are read, so if a later one throws, the mail stays partly filled.
void from_json(const nlohmann::json& j, MailModel& mail) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a mail is a JSON object", &j);
    ReadText(j, "MailId", mail.MailId);
    ReadText(j, "Title", mail.Title);
    ReadText(j, "Desc", mail.Desc);
    if (auto it = j.find("MailType"); it != j.end() && !it->is_null()) {
        const auto type = Platform::CheckedNumber::FromJson<int>(*it);
        if (!type)
            throw nlohmann::json::out_of_range::create(406, "MailType is not a whole number in range", &*it);
        // Only the number's range as an int is checked, not the enum's members: a 7 is kept as it
        // is, and to_json writes 7 again.
        mail.MailType = static_cast<MailType>(*type);
    }
    ReadText(j, "StartDate", mail.StartDate);
    ReadText(j, "EndDate", mail.EndDate);
    ReadText(j, "LstRewards", mail.LstRewards);
    ReadBool(j, "IsRead", mail.IsRead);
    ReadBool(j, "IsClaim", mail.IsClaim);
    ReadBool(j, "IsDelete", mail.IsDelete);
}

}  // namespace Orl
