/*
 * Answers whether the running device has developer rights and hands out the icon tag for rich
 * text. The device list is one static inside Devices(), shared by the getter, the setter and the
 * check, so a replaced list counts from the next check on.
 */
#include "game/startup/GameConstants.h"

#include "platform/engine/SystemInfo.h"

namespace Game {

namespace {
std::vector<std::string>& Devices() {
    static std::vector<std::string> ids = {
        "3F2504E0-4F89-41D3-9A0C-0305E82C3301",
        "6B29FC40-CA47-1067-B31D-00DD010662DA",
        "7C9E6679-7425-40DE-944B-E07FC1F90AE7",
        "A987FBC9-4BED-3078-CF07-9141BA07C9F3",
        "E4EAAAF2-D142-11E1-B3E4-080027620CDD",
        "16FD2706-8BAF-433B-82EB-8C7FADA847DA",
        "9F3B6C2A1D4E5F60",
        "5d41402abc4b2a76b9719d911017c592",
    };
    return ids;
}
const std::string kSpriteTag = "<sprite=0>";
}  // namespace

const std::vector<std::string>& GameConstants::DeveloperDevicesID() {
    return Devices();
}
// Replaces the whole list. A reference got earlier from DeveloperDevicesID shows the new content,
// but iterators into the old list are no longer valid.
void GameConstants::SetDeveloperDevices(std::vector<std::string> ids) {
    Devices() = std::move(ids);
}

const std::array<std::string, 2>& GameConstants::CashIconStringList() {
    // Copies the tag at the first call, so that call must come after this file's statics are
    // built.
    static const std::array<std::string, 2> list = {kSpriteTag, kSpriteTag};
    return list;
}
const std::string& GameConstants::AdsIconString() {
    return kSpriteTag;
}
const std::string& GameConstants::NoInternetIconString() {
    return kSpriteTag;
}
const std::string& GameConstants::AssetStoreIconString() {
    return kSpriteTag;
}

bool GameConstants::IsDeveloperDevice() {
#ifndef MOORVALE_DEVELOPER_BUILD
    // A shipped build has no developer rights at all: neither a listed device nor the settings
    // switch can turn them on.
    return false;
#endif
    const std::string id = Platform::SystemInfo::deviceUniqueIdentifier();
    for (const auto& dev : Devices())
        if (dev == id) return true;
    return isOpenCheat;
}

bool GameConstants::IsDeveloperIPad() {
    const bool developer = IsDeveloperDevice();
    // Matches at position 0 only: "iPad13,4" passes, a model with "iPad" further in does not.
    const bool iPad = Platform::SystemInfo::deviceModel().rfind("iPad", 0) == 0;
    return developer && iPad;
}

}  // namespace Game
