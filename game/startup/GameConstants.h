#pragma once
// Developer-device check and the inline-sprite tags of rich text.
#include <array>
#include <string>
#include <vector>

namespace Game {

class GameConstants {
public:
    // The developers' own devices. A build setting: replace with SetDeveloperDevices.
    static const std::vector<std::string>& DeveloperDevicesID();
    static void SetDeveloperDevices(std::vector<std::string> ids);

    static const std::array<std::string, 2>& CashIconStringList();
    static const std::string& AdsIconString();
    static const std::string& NoInternetIconString();
    static const std::string& AssetStoreIconString();

    // A listed device (exact text), or the settings popup's developer flag.
    static bool IsDeveloperDevice();
    static bool IsDeveloperIPad();

    // The settings popup's developer flag (set there by repeated taps).
    static inline bool isOpenCheat = false;
};

}  // namespace Game
