/*
 * Turns world progress and remote configuration into cash, fee and timing figures, and also parses
 * item strings, animates number labels and formats durations. The economy formulas go through one
 * lookup that asks the Level seam for the current game manager and falls back to zeros when there
 * is none. Item lists are cut at ';', then each entry at '_', and entries that cannot be read are
 * dropped. Label effects read the number already on screen, build a tween from it and hold the
 * label weakly, so the caller must keep the label alive for the effect to show.
 */
#include "game/core/util/OrlUtil.h"

#include <cctype>
#include <charconv>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/NoResourceLoader.h"
#include "kit/utils/MathUtil.h"
#include "platform/text/Format.h"
#include "platform/tween/TweenManager.h"

namespace Orl {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;

// Until the seam is wired, the manager is null: the formulas work from world 0 and progress 0, and
// price labels take the not-enough colour.
Dask::Core::Seam<ILevelInPlay> OrlUtil::Level{"OrlUtil::Level",
                                              [] { return std::make_shared<NoLevelInPlay>(); }};
// With the default loader LoadResourceAsync gets a null request, skips its frame loop and still
// runs its callback, with an empty result.
Dask::Core::Seam<IResourceLoader> OrlUtil::Resources{"OrlUtil::Resources",
                                                     [] { return std::make_shared<NoResourceLoader>(); }};

namespace {

Game::GameManager* Manager() {
    return OrlUtil::Level->CurrentGameManager();
}

// The world in play and its progress; world 0 and progress 0 outside a level (logged).
std::pair<int, int> WorldAndProgress() {
    auto* gm = Manager();
    if (!gm) {
        Game::Log::Error("[OrlUtil] no level in play");
        return {0, 0};
    }
    // Model is dereferenced unchecked, so a level must have its model set before it is offered
    // through the seam.
    return {gm->Model->Hotel, gm->Model->LoadProgress()};
}

int RemoteInt(RemoteConfigKey key) {
    return FirebaseManager::Instance().GetIntConfig(key);
}
float RemoteFloat(RemoteConfigKey key) {
    return FirebaseManager::Instance().GetFloatConfig(key);
}

// The whole text must be one number: "12" reads as 12, while "12a", " 12", "+12", empty text and
// values beyond int give nothing. Labels go through ReadInt, which removes blanks and a plus sign
// first.
std::optional<int> ParseInt(std::string_view text) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Empty pieces are kept, so "a;;b" gives three parts and empty text gives one empty part. The
// result therefore has at least one element, and callers discard the pieces that do not parse.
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

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A whole integer with optional surrounding blanks and sign, the way labels are read back.
std::optional<int> ReadInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return ParseInt(text);
}

// A decimal number; thousands separators are allowed.
std::optional<float> ReadFloat(std::string_view text) {
    // Commas are dropped wherever they stand, so "1,234.5" reads as 1234.5. The copy is needed
    // because from_chars wants the digits in one unbroken run.
    std::string digits;
    for (char c : Trim(text))
        if (c != ',') digits.push_back(c);
    std::string_view v = digits;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    float out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}

// Raw, the key when the table has no term: a pattern such as the long-wait text is filled by its
// caller.
std::string Localised(const char* key) {
    return Game::LevelServices::Texts->GetString(key, "");
}

// The CountText overloads format the running steps and the FinalText ones the resting text.
// Overloading on int and float lets Count stay a single template.
std::string CountText(int v) {
    return Platform::FormatValue(v, "###,###,##0");
}
std::string CountText(float v) {
    return Platform::FormatValue(v, "###.##");
}
std::string FinalText(int v) {
    return Utilities::MathUtil::NiceCash(v);
}
std::string FinalText(float v) {
    return Platform::FormatValue(v);
}

// Counts a label from one value to another, showing each step; `done` runs at the end. The label
// is held weakly: once it is gone the steps write nothing.
template <class T>
Platform::Tweening::TweenPtr CountTo(const std::shared_ptr<Orl::ITextLabel>& label, T from, T to,
                                     float duration, std::function<std::string(T)> show,
                                     std::function<void()> done = {}) {
    // The tween's getter and setter share this value, and their captures keep it alive after the
    // function returns. It starts at the from value, which is what the getter first reports.
    auto value = std::make_shared<T>(from);
    std::weak_ptr<Orl::ITextLabel> weak = label;
    auto tween = Platform::Tweening::TweenManager::Instance().To<T>([value] { return *value; },
                                                                    [value, weak, show](const T& v) {
                                                                        *value = v;
                                                                        if (auto l = weak.lock())
                                                                            l->SetText(show(v));
                                                                    },
                                                                    to, duration);
    // Completion is skipped when the label has gone, so a done callback runs only for a label that
    // still exists at that moment.
    if (done)
        tween->OnComplete([weak, done] {
            if (!weak.expired()) done();
        });
    return tween;
}

template <class T, class Read>
Platform::Tweening::TweenPtr Count(T amount, const std::shared_ptr<Orl::ITextLabel>& label, float duration,
                                   const std::string& prefix, const std::string& suffix, Read read) {
    if (!label) return nullptr;
    std::string current = label->GetText();
    for (const std::string* cut : {&prefix, &suffix}) {
        // An empty prefix or suffix must be skipped: find would match it at every position and
        // erase nothing, so the loop below would never end.
        if (cut->empty()) continue;
        for (auto at = current.find(*cut); at != std::string::npos; at = current.find(*cut, at))
            current.erase(at, cut->size());
    }
    // Whatever remains after the cuts must read as a number; otherwise shown is empty and the
    // branches below pick a substitute.
    const std::optional<T> shown = read(current);
    auto show = [prefix, suffix](T v) { return prefix + CountText(v) + suffix; };
    const T top = static_cast<T>(999);
    // Small amounts may count down as well as up: "250" to 40 runs downwards, and an unreadable
    // label starts at 999.
    if (amount < static_cast<T>(1000)) return CountTo<T>(label, shown.value_or(top), amount, duration, show);
    const std::string final = prefix + FinalText(amount) + suffix;
    // For 5000 on a label showing "250", the steps run from 250 to 999 and completion then writes
    // the final text. That text is built beforehand because the callback outlives this call.
    if (shown) {
        std::weak_ptr<Orl::ITextLabel> weak = label;
        return CountTo<T>(label, *shown, top, duration, show, [weak, final] {
            if (auto l = weak.lock()) l->SetText(final);
        });
    }
    // With no readable start there is nothing to count from, so the text is set at once and the
    // caller gets a null tween.
    label->SetText(final);
    return nullptr;
}

// Pads only 0 to 9, so 7 becomes "07" while 123 stays as it is.
std::string Two(int64_t v) {
    return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

int OrlUtil::GetCashRequestAmount() {
    // Dividing first makes the amount rise in steps of 5 for every 3 progress: progress 10 gives
    // 10 / 3 = 3, then 3 * 5 + 50 = 65.
    return WorldAndProgress().second / 3 * 5 + 50;
}

int OrlUtil::GetCashLevelUpAmount() {
    // Rises by 100 for every 7 progress: progress 15 gives 2 * 100 + 150 = 350.
    return WorldAndProgress().second / 7 * 100 + 150;
}

int OrlUtil::GetCashRwAdsAmount() {
    const auto [world, progress] = WorldAndProgress();
    // The divisor is configured per world; worlds other than 1 and 2 get 0, which the quotient
    // below turns into the base amount of 150.
    const int b = world == 1   ? RemoteInt(RemoteConfigKey::bonus_cash)
                  : world == 2 ? RemoteInt(RemoteConfigKey::bonus_cash2)
                               : 0;
    const int m = static_cast<int>(Game::LevelServices::Prestige->CurrentWorldAdsMultiplier());
    // A configured zero would otherwise divide by zero. With progress 25, divisor 10 and
    // multiplier 2, the quotient is 2 and the result 2 * 2 * 50 + 150 = 350.
    const int quotient = b == 0 ? 0 : progress / b;
    return m * quotient * 50 + 150;
}

int OrlUtil::GetCashVipAdsAmount() {
    // The product is cut towards zero: a factor of 1.5 on 125 would give 187, not 188.
    return static_cast<int>(RemoteFloat(RemoteConfigKey::vip_amount) *
                            static_cast<float>(GetCashRwAdsAmount()));
}

int OrlUtil::GetTimeShowInterAds() {
    const int progress = WorldAndProgress().second;
    // One reduction step is earned for every 3 progress past the configured start. Progress more
    // than 2 below the start makes k negative, which lengthens the time beyond the configured
    // maximum.
    const int k =
        (progress - RemoteInt(RemoteConfigKey::progress_show_inter_ads)) / 3;  // truncates toward zero
    const int reduced = RemoteInt(RemoteConfigKey::max_time_show_inter_ads) -
                        k * RemoteInt(RemoteConfigKey::time_reduce_inter_ads);
    // The configured time is a floor. With a maximum of 100, a reduction of 10 and k = 3 the
    // reduced time is 70, so a floor of 80 would win.
    return std::max(RemoteInt(RemoteConfigKey::time_show_inter_ads), reduced);
}

float OrlUtil::GetEntranceFeemultiplier() {
    // Only world 2 has its own key; every other world, including the 0 reported outside a level,
    // uses the first one.
    return RemoteFloat(WorldAndProgress().first == 2 ? RemoteConfigKey::entrance_fee2
                                                     : RemoteConfigKey::entrance_fee);
}

float OrlUtil::GetStayFeemultiplier() {
    return RemoteFloat(WorldAndProgress().first == 2 ? RemoteConfigKey::stay_fee2
                                                     : RemoteConfigKey::stay_fee);
}

int OrlUtil::CleanerFallAsleepDistance() {
    return WorldAndProgress().first == 2 ? 14 : 6;
}

std::string OrlUtil::GetEntityTypeLocalization(EntityType type) {
    const char* key = nullptr;
    switch (type) {
        case EntityType::Reception:
            key = "txtReceptionist";
            break;
        case EntityType::Room:
            key = "txtRoom";
            break;
        case EntityType::WC:
            key = "txtWC";
            break;
        case EntityType::Cleaner:
            key = "txtCleaner";
            break;
        case EntityType::Area:
            key = "txtArea";
            break;
        case EntityType::Elevator:
            key = "txtElevator";
            break;
        case EntityType::Loader:
            key = "txtLoader";
            break;
        case EntityType::ReceptionParking:
            key = "txtValet";
            break;
        case EntityType::Parking:
            key = "txtParking";
            break;
        case EntityType::Sauna:
            key = "txtSauna";
            break;
        case EntityType::Restaurant:
            key = "txtRestaurant";
            break;
        case EntityType::FishFootMassage:
            key = "txtFishMassage";
            break;
        case EntityType::Waiter:
            key = "txtWaiter";
            break;
        case EntityType::TeaRoom:
            key = "txtTearoom";
            break;
        case EntityType::Bar:
            key = "txtBar";
            break;
        case EntityType::Bartender:
            key = "txtBartender";
            break;
        // A type without a case shows its enum name, bypassing the text table, so a new type needs
        // a case here to be translated.
        default:
            return EnumToString(type);
    }
    return Game::LevelServices::Texts->GetString(key, "Moorvale");
}

Game::Level::BonusController* OrlUtil::GetBonusControllerFromBonusViewType(Game::Level::BonusViewType type) {
    auto* gm = Manager();
    if (!gm) return nullptr;
    // Null entries are skipped and the first match wins. Callers must handle null, which means
    // either no level or no such bonus.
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
    // The unsigned char matters because isalnum is undefined for negative values. The limit of 128
    // keeps out letters a locale might add, so accented letters are refused.
    for (unsigned char c : name)
        if (!(std::isalnum(c) && c < 128) && c != '_' && c != '.' && c != '-') return false;
    return true;
}

std::pair<OrlItemType, std::string> OrlUtil::GetItemTypeIdFromCode(const std::string& code) {
    using Orl::Config::ConfigManager;
    // The order of the tables decides when a code appears in more than one: the first hit returns.
    if (auto* skin = ConfigManager::ConfigSkin.GetByCode(code))
        return {OrlItemType::Skin, std::to_string(skin->Id)};
    if (auto* mount = ConfigManager::ConfigMount.GetByCode(code))
        return {OrlItemType::MountItem, std::to_string(mount->Id)};
    if (auto* pet = ConfigManager::ConfigPet.GetByCode(code))
        return {OrlItemType::Pet, std::to_string(pet->Id)};
    // An item-type record has its lowest range value used as the id.
    if (auto* item = ConfigManager::ConfigItemType.GetByCode(code))
        return {item->ItemType, std::to_string(item->RangeMin)};
    return {OrlItemType::None, ""};
}

std::optional<OrlItem> OrlUtil::ParseStringCodeToItemInfo(const std::string& text) {
    const auto parts = Split(text, '_');
    if (parts.size() < 2) return std::nullopt;
    auto [type, id] = GetItemTypeIdFromCode(parts[0]);
    // An unreadable count becomes 0 and an unknown code still yields an item, of type None; only a
    // missing '_' gives nothing. Parts after the second are ignored.
    return OrlItem(type, std::move(id), ParseInt(parts[1]).value_or(0));
}

std::vector<OrlItem> OrlUtil::ParseStringCodeToLstItemInfo(const std::string& text) {
    std::vector<OrlItem> out;
    for (const auto& entry : Split(text, ';'))
        if (auto item = ParseStringCodeToItemInfo(entry)) out.push_back(std::move(*item));
    return out;
}

std::optional<OrlItem> OrlUtil::ParseStringToItemInfo(const std::string& text) {
    std::vector<int> numbers;
    // Unreadable parts are dropped before counting, so positions refer to the numbers found, not
    // to the pieces of text.
    for (const auto& part : Split(text, '_'))
        if (auto v = ParseInt(part)) numbers.push_back(*v);
    if (numbers.size() < 2) return std::nullopt;
    // The first number serves as both type and id: "3_50" becomes type 3, id "3", count 50.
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
        // Only the type is compared, so a merged item keeps the id of its first occurrence, and
        // the output follows the order of first appearance.
        auto it = std::find_if(out.begin(), out.end(), [&](const OrlItem& o) { return o.Type == item.Type; });
        if (it == out.end())
            out.push_back(item);
        else
            it->Count = Game::Domain::GameModel::SaturatingAdd(it->Count, item.Count);
    }
    return out;
}

Platform::Tweening::TweenPtr OrlUtil::UpdateTxt(int amount, const std::shared_ptr<ITextLabel>& label,
                                                float duration) {
    return Count<int>(amount, label, duration, "", "", ReadInt);
}

Platform::Tweening::TweenPtr OrlUtil::UpdateTxt(float amount, const std::shared_ptr<ITextLabel>& label,
                                                float duration) {
    return Count<float>(amount, label, duration, "", "", ReadFloat);
}

Platform::Tweening::TweenPtr OrlUtil::UpdateTxtWithPrefixSuffix(int amount,
                                                                const std::shared_ptr<ITextLabel>& label,
                                                                const std::string& prefix,
                                                                const std::string& suffix, float duration) {
    return Count<int>(amount, label, duration, prefix, suffix, ReadInt);
}

Platform::Tweening::TweenPtr OrlUtil::UpdateProgressTxt(int lvl, int maxLevel, int maxProgress, int amount,
                                                        const std::shared_ptr<ITextLabel>& label) {
    if (!label) return nullptr;
    const std::string text = label->GetText();
    std::vector<int> parts;
    for (const auto& part : Split(text, '/'))
        if (auto v = ReadInt(part)) parts.push_back(*v);
    const std::string max = "/" + std::to_string(maxProgress);
    const std::string maxText = Localised("txtMax");
    // A label already showing this amount and maximum is left alone, so repeated refreshes do not
    // restart the animation.
    if (parts.size() == 2 && parts[0] == amount && parts[1] == maxProgress) return nullptr;
    if (!parts.empty()) {
        // For amount 4 of 10 the steps run from 1 to 4, each followed by "/10". From the top level
        // on, each step writes the max text instead. Captures are by value because the tween
        // outlives this call.
        return CountTo<int>(label, amount - 3, amount, 1.0f, [lvl, maxLevel, max, maxText](int v) {
            return lvl < maxLevel ? CountText(v) + max : maxText;
        });
    }
    // A label showing the max text holds no numbers, so this case brings it back to counting when
    // the level is below the top.
    if (text == maxText && lvl < maxLevel)
        return CountTo<int>(label, amount - 3, amount, 1.0f, [max](int v) { return CountText(v) + max; });
    return nullptr;
}

void OrlUtil::TogglePriceColorNotEnough(ITextLabel& label, const OrlItem& item) {
    auto* gm = Manager();
    // Without a level the item counts as unaffordable.
    const bool enough = gm && gm->IsEnoughResource(item);
    label.SetColor(enough ? Platform::Color::white() : static_cast<Platform::Color>(NotEnoughColor));
}

int OrlUtil::GetOrderByUILayer(OrlUILayer layer) {
    // These numbers equal the enum's own values, so a layer's order has to be changed in both
    // places.
    switch (layer) {
        case OrlUILayer::Popup:
            return 12;
        case OrlUILayer::OverPopup1:
            return 14;
        case OrlUILayer::Loading:
            return 30;
        default:
            return 0;
    }
}

std::tuple<int64_t, int, int, int> OrlUtil::HandleTime(int64_t totalSeconds) {
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second; taking the days off first
    // keeps the other parts within int.
    const int64_t days = totalSeconds / 86400;
    const int64_t rest = totalSeconds % 86400;
    return {days, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

std::string OrlUtil::FormatTime(int64_t totalSeconds) {
    const auto [days, hours, minutes, seconds] = HandleTime(totalSeconds);
    // From 86400 seconds on the seconds are no longer shown; below that, 3725 gives "01:02:05".
    if (days > 0) {
        const std::string pattern = Localised("scDateHourMinute");
        // The pattern comes from the text table, so a malformed translation is logged and shown
        // unfilled instead of throwing into the caller.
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
