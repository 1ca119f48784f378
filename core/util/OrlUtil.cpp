/*
 * Computes economy amounts, resolves item codes, and builds localised names and time texts. The
 * economy formulas start from the world and progress of the level in play, and several combine
 * them with remote configuration values read on each call. Item texts are split on ';' into
 * entries and on '_' into parts, then resolved either through the config tables or as plain
 * numbers. Callers outside a level get results for world 0 and progress 0, and localisation falls
 * back to the key when its hook is unset.
 */
#include "core/util/OrlUtil.h"

#include <cctype>
#include <charconv>

#include "core/config/ConfigManager.h"
#include "core/config/FirebaseManager.h"
#include "core/level/GameManager.h"
#include "core/level/LevelServices.h"
#include "platform/text/Format.h"

namespace Orl {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;

namespace {

Game::GameManager* Manager() { return OrlUtil::CurrentGameManager ? OrlUtil::CurrentGameManager() : nullptr; }

// The world in play and its progress; world 0 and progress 0 outside a level (logged).
std::pair<int, int> WorldAndProgress() {
    auto* gm = Manager();
    if (!gm) {
        Game::Log::Error("[OrlUtil] no level in play");
        return {0, 0};
    }
    return {gm->Model->Hotel, gm->Model->LoadProgress()};
}

int RemoteInt(RemoteConfigKey key) { return FirebaseManager::Instance().GetIntConfig(key); }
float RemoteFloat(RemoteConfigKey key) { return FirebaseManager::Instance().GetFloatConfig(key); }

// The whole text must be a number in int range: "12x", " 12", "+12" and an overflowing value all
// give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Empty parts are kept, so the result has at least one element: "a;" gives "a" and "", and empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Pads 0 to 9 to two digits: 7 becomes "07", while 12 and -3 are left as they are.
std::string Two(int64_t v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

// Integer division makes the amount rise in steps of 5 for every 3 progress: progress 10 gives 10
// / 3 * 5 + 50 = 65.
int OrlUtil::GetCashRequestAmount() { return WorldAndProgress().second / 3 * 5 + 50; }

// Rises by 100 for every 7 progress: progress 15 gives 2 * 100 + 150 = 350.
int OrlUtil::GetCashLevelUpAmount() { return WorldAndProgress().second / 7 * 100 + 150; }

// Adds 50 times the multiplier for each full bonus step of progress to a base of 150. With
// progress 45, a step of 10 and a multiplier of 2, that is 2 * 4 * 50 + 150 = 550.
int OrlUtil::GetCashRwAdsAmount() {
    const auto [world, progress] = WorldAndProgress();
    const int b = world == 1 ? RemoteInt(RemoteConfigKey::bonus_cash) : world == 2 ? RemoteInt(RemoteConfigKey::bonus_cash2) : 0;
    const float multiplier = Game::LevelServices::CurrentWorldAdsMultiplier ? Game::LevelServices::CurrentWorldAdsMultiplier() : 1.0f;
    // The fraction is dropped, so a multiplier of 1.5 counts as 1.
    const int m = static_cast<int>(multiplier);
    // The step is 0 in worlds other than 1 and 2 and may be 0 remotely; the test prevents a
    // division by zero and leaves the base amount.
    const int quotient = b == 0 ? 0 : progress / b;
    return m * quotient * 50 + 150;
}

int OrlUtil::GetCashVipAdsAmount() {
    return static_cast<int>(RemoteFloat(RemoteConfigKey::vip_amount) * static_cast<float>(GetCashRwAdsAmount()));
}

// The wait shrinks by one reduction for every 3 progress past the starting point, but not below
// time_show_inter_ads. With a start of 20, a maximum of 120, a reduction of 5 and a minimum of 60,
// progress 50 gives 120 - 10 * 5 = 70, and progress 80 gives the minimum of 60.
int OrlUtil::GetTimeShowInterAds() {
    const int progress = WorldAndProgress().second;
    const int k = (progress - RemoteInt(RemoteConfigKey::progress_show_inter_ads)) / 3;  // truncates toward zero
    const int reduced = RemoteInt(RemoteConfigKey::max_time_show_inter_ads) - k * RemoteInt(RemoteConfigKey::time_reduce_inter_ads);
    return std::max(RemoteInt(RemoteConfigKey::time_show_inter_ads), reduced);
}

float OrlUtil::GetEntranceFeemultiplier() {
    return RemoteFloat(WorldAndProgress().first == 2 ? RemoteConfigKey::entrance_fee2 : RemoteConfigKey::entrance_fee);
}

float OrlUtil::GetStayFeemultiplier() {
    return RemoteFloat(WorldAndProgress().first == 2 ? RemoteConfigKey::stay_fee2 : RemoteConfigKey::stay_fee);
}

int OrlUtil::CleanerFallAsleepDistance() { return WorldAndProgress().first == 2 ? 14 : 6; }

std::string OrlUtil::GetEntityTypeLocalization(EntityType type) {
    const char* key = nullptr;
    switch (type) {
        case EntityType::Reception: key = "txtReceptionist"; break;
        case EntityType::Room: key = "txtRoom"; break;
        case EntityType::WC: key = "txtWC"; break;
        case EntityType::Cleaner: key = "txtCleaner"; break;
        case EntityType::Area: key = "txtArea"; break;
        case EntityType::Elevator: key = "txtElevator"; break;
        case EntityType::Loader: key = "txtLoader"; break;
        case EntityType::ReceptionParking: key = "txtValet"; break;
        case EntityType::Parking: key = "txtParking"; break;
        case EntityType::Sauna: key = "txtSauna"; break;
        case EntityType::Restaurant: key = "txtRestaurant"; break;
        case EntityType::FishFootMassage: key = "txtFishMassage"; break;
        case EntityType::Waiter: key = "txtWaiter"; break;
        case EntityType::TeaRoom: key = "txtTearoom"; break;
        case EntityType::Bar: key = "txtBar"; break;
        case EntityType::Bartender: key = "txtBartender"; break;
        // Types without a text key show their enum name, unlocalised.
        default: return EnumToString(type);
    }
    return Game::LevelServices::GetString ? Game::LevelServices::GetString(key, "Moorvale") : std::string(key);
}

Game::Level::BonusController* OrlUtil::GetBonusControllerFromBonusViewType(Game::Level::BonusViewType type) {
    auto* gm = Manager();
    if (!gm) return nullptr;
    for (auto* bonus : gm->Bonuses)
        if (bonus && bonus->ViewType == type) return bonus;
    return nullptr;
}

bool OrlUtil::IsRequestInventory(Game::Config::InventoryType type) {
    using Game::Config::InventoryType;
    return type == InventoryType::SodaCan || type == InventoryType::Sake || type == InventoryType::Onigiri;
}

bool OrlUtil::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    // The unsigned type matters: isalnum is undefined for negative values. The bound of 128 keeps
    // out letters that a locale might add.
    for (unsigned char c : name)
        if (!(std::isalnum(c) && c < 128) && c != '_' && c != '.' && c != '-') return false;
    return true;
}

std::pair<OrlItemType, std::string> OrlUtil::GetItemTypeIdFromCode(const std::string& code) {
    using Orl::Config::ConfigManager;
    if (auto* skin = ConfigManager::ConfigSkin.GetByCode(code)) return {OrlItemType::Skin, std::to_string(skin->Id)};
    if (auto* mount = ConfigManager::ConfigMount.GetByCode(code)) return {OrlItemType::MountItem, std::to_string(mount->Id)};
    if (auto* pet = ConfigManager::ConfigPet.GetByCode(code)) return {OrlItemType::Pet, std::to_string(pet->Id)};
    // An item-type record has no single id here, so the start of its range stands in for one.
    if (auto* item = ConfigManager::ConfigItemType.GetByCode(code)) return {item->ItemType, std::to_string(item->RangeMin)};
    return {OrlItemType::None, ""};
}

// Reads "code_count". Text without '_' gives nothing, an unreadable count becomes 0, and an
// unknown code still yields an item of type None with an empty id.
std::optional<OrlItem> OrlUtil::ParseStringCodeToItemInfo(const std::string& text) {
    const auto parts = Split(text, '_');
    if (parts.size() < 2) return std::nullopt;
    auto [type, id] = GetItemTypeIdFromCode(parts[0]);
    return OrlItem(type, std::move(id), ParseInt(parts[1]).value_or(0));
}

std::vector<OrlItem> OrlUtil::ParseStringCodeToLstItemInfo(const std::string& text) {
    std::vector<OrlItem> out;
    // Entries that give no item, such as the empty one after a trailing ';', are dropped.
    for (const auto& entry : Split(text, ';'))
        if (auto item = ParseStringCodeToItemInfo(entry)) out.push_back(std::move(*item));
    return out;
}

// Takes the first two numeric parts and skips the others: "3_x_20" gives type 3, id "3" and count
// 20.
std::optional<OrlItem> OrlUtil::ParseStringToItemInfo(const std::string& text) {
    std::vector<int> numbers;
    for (const auto& part : Split(text, '_'))
        if (auto v = ParseInt(part)) numbers.push_back(*v);
    if (numbers.size() < 2) return std::nullopt;
    return OrlItem(static_cast<OrlItemType>(numbers[0]), std::to_string(numbers[0]), numbers[1]);
}

std::vector<OrlItem> OrlUtil::ParseStringToLstItemInfo(const std::string& text) {
    std::vector<OrlItem> out;
    for (const auto& entry : Split(text, ';'))
        if (auto item = ParseStringToItemInfo(entry)) out.push_back(std::move(*item));
    return out;
}

std::vector<OrlItem> OrlUtil::CombineLstItemInfo(const std::vector<OrlItem>& items) {
    std::vector<OrlItem> out;
    for (const auto& item : items) {
        // Matching looks at Type alone, so a merged entry keeps the id and position of the first
        // item of its type.
        auto it = std::find_if(out.begin(), out.end(), [&](const OrlItem& o) { return o.Type == item.Type; });
        if (it == out.end()) out.push_back(item);
        else it->Count = Game::Domain::GameModel::SaturatingAdd(it->Count, item.Count);
    }
    return out;
}

int OrlUtil::GetOrderByUILayer(OrlUILayer layer) {
    switch (layer) {
        case OrlUILayer::Popup: return 12;
        case OrlUILayer::OverPopup1: return 14;
        case OrlUILayer::Loading: return 30;
        default: return 0;
    }
}

// Each remainder feeds the next unit: 93784 seconds are 1 day with 7384 left, hence 2 hours, 3
// minutes and 4 seconds.
std::tuple<int64_t, int, int, int> OrlUtil::HandleTime(int64_t totalSeconds) {
    const int64_t days = totalSeconds / 86400;
    const int64_t rest = totalSeconds % 86400;
    return {days, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60)};
}

std::string OrlUtil::FormatTime(int64_t totalSeconds) {
    const auto [days, hours, minutes, seconds] = HandleTime(totalSeconds);
    // From one day on the seconds are left out; below that, 3661 seconds give "01:01:01".
    if (days > 0) {
        const std::string pattern =
            Game::LevelServices::GetString ? Game::LevelServices::GetString("scDateHourMinute", "") : "scDateHourMinute";
        // The pattern is localised text, so a malformed one is logged and shown unformatted
        // instead of letting the exception reach the caller.
        try {
            return Platform::Format(pattern, Two(days), Two(hours), Two(minutes));
        } catch (const Platform::FormatError& e) {
            Game::Log::Error(std::string("[OrlUtil] bad time text: ") + e.what());
            return pattern;
        }
    }
    return Two(hours) + ":" + Two(minutes) + ":" + Two(seconds);
}

}  // namespace Orl
