/*
 * Finds the texts and the schedule of a local push, and reads the title-data entry. The name of a
 * push is its title key and the same name with Desc its body key, so both texts are looked up
 * under the enumerator's name. Game::LevelServices::Texts is used without a check and must be set
 * first.
 */
#include "game/core/config/OrlDefine.h"

#include <nlohmann/json.hpp>

#include "game/core/level/LevelServices.h"
#include "platform/text/BoundedJson.h"

namespace Orl {

namespace {
std::string Localize(const std::string& key) {
    return Game::LevelServices::Texts->GetString(key, "Notification");
}
}  // namespace

std::tuple<std::string, std::string, int, int> OrlDefine::GetLocalNotiInfo(LocalNotiType type) {
    const std::string key = EnumToString(type);
    int hour = -1;
    int delay = -1;
    switch (type) {
        case LocalNotiType::txtPushNewDay:
            hour = 9;
            break;
        case LocalNotiType::txtPushLunch:
            hour = 13;
            break;
        case LocalNotiType::txtPushNight:
            hour = 20;
            break;
        case LocalNotiType::txtPushComeback2D:
            // Two days in seconds, 2 * 86400; the seven-day case is 7 * 86400 = 604800.
            delay = 172800;
            break;
        case LocalNotiType::txtPushComeback7D:
            delay = 604800;
            break;
        default:
            break;
    }
    return {Localize(key), Localize(key + "Desc"), hour, delay};
}

}  // namespace Orl

namespace Orl {

std::optional<TitleDataDefine> TitleDataDefine::FromJson(std::string_view text) {
    const auto j = Platform::BoundedJson::Parse(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    TitleDataDefine out;
    const std::pair<const char*, std::string*> members[] = {
        {"DailyRetweetURL", &out.DailyRetweetURL}, {"DailyReplyURL", &out.DailyReplyURL},
        {"DailyQuoteURL", &out.DailyQuoteURL},     {"RankNoticeURL", &out.RankNoticeURL},
        {"RankNoticeText", &out.RankNoticeText},
    };
    for (const auto& [name, field] : members) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) continue;
        // One wrong type rejects the whole entry, including members already read; a null or absent
        // one just stays empty.
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return out;
}

}  // namespace Orl
