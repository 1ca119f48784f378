/*
 * Carries a time and an application version next to the base's Version, and converts them to and
 * from JSON under the same three names.
 */
#pragma once
#include <string>

#include "kit/playerdata/LocalBaseModel.h"
#include "platform/text/CheckedNumber.h"

namespace Brisko::LocalPlayerData {

// Declared for the record format; nothing stores or reads it.
struct DataVersion : LocalBaseModel {
    std::string Time;
    std::string AppVersion;

    nlohmann::ordered_json ToJson() const override {
        return {{"Version", Version}, {"Time", Time}, {"AppVersion", AppVersion}};
    }
    static DataVersion FromJson(const nlohmann::json& j) {
        DataVersion m;
        m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
        // The default covers only an absent field; a null or a number here makes the JSON library
        // throw a type error.
        m.Time = j.value("Time", std::string());
        m.AppVersion = j.value("AppVersion", std::string());
        return m;
    }
};

}  // namespace Brisko::LocalPlayerData
