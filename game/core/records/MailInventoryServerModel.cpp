/*
 * Turns a mailbox into JSON text and back. The two text methods reach to_json and from_json
 * through the JSON library, and these pass each mail on to MailModel's own pair. A wrong shape
 * throws inside from_json, and FromJsonText turns that into a logged empty result.
 */
#include "game/core/records/MailInventoryServerModel.h"

#include <nlohmann/json.hpp>

#include "kit/core/Log.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Orl {

void to_json(nlohmann::json& j, const MailInventoryServerModel& box) {
    nlohmann::json mails = nlohmann::json::object();
    // The map key becomes the member name; the mail's own MailId is written inside it and is not
    // compared with the key.
    for (const auto& [id, mail] : box.Mails) mails[id] = mail;
    j = {{"Mails", std::move(mails)}, {"Limit", box.Limit}};
}

void from_json(const nlohmann::json& j, MailInventoryServerModel& box) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a mailbox is a JSON object", &j);
    if (auto it = j.find("Mails"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw nlohmann::json::type_error::create(302, "Mails is a JSON object", &*it);
        // Cleared only once Mails is known to be an object, so a missing or null member leaves the
        // box's mails as they were.
        box.Mails.clear();
        for (auto e = it->begin(); e != it->end(); ++e) box.Mails[e.key()] = e->get<MailModel>();
    }
    if (auto it = j.find("Limit"); it != j.end() && !it->is_null()) {
        const auto limit = Platform::CheckedNumber::FromJson<int32_t>(*it);
        if (!limit)
            throw nlohmann::json::out_of_range::create(406, "Limit is not a whole number in range", &*it);
        box.Limit = *limit;
    }
}

std::optional<MailInventoryServerModel> MailInventoryServerModel::FromJsonText(std::string_view text) {
    try {
        // Reading starts from a default mailbox, so a text of {} gives no mails and a Limit of 0.
        return Platform::BoundedJson::ParseOrThrow(text).get<MailInventoryServerModel>();
    } catch (const nlohmann::json::exception& e) {
        Game::Log::Error(std::string("[MailInventoryServerModel] unreadable mailbox: ") + e.what());
        return std::nullopt;
    }
}

std::string MailInventoryServerModel::ToJsonText() const {
    return nlohmann::json(*this).dump();
}

}  // namespace Orl
