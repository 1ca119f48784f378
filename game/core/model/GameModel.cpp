/*
 * Keeps the player's progress in key-value preferences. One small JSON record holds the
 * currencies, the current world and the inventory, while levels, places, quests, skins, passes and
 * offers sit under keys of their own, many built from a name plus a world number or an entity id.
 * Load reads the record and publishes the config that later defaults come from, so it has to run
 * before visit counts are read. Save writes the record back, whereas the separate values are
 * written by their own setters. Many keys contain Hotel, so changing it redirects those loads and
 * saves to another world. ResetWorld finds a world's places by the shape of their keys.
 */
#include "game/core/model/GameModel.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/model/PrefsWriter.h"
#include "game/core/model/SystemUtcClock.h"
#include "kit/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Domain {

using Platform::PlayerPrefs;

namespace {

std::string Num(int64_t v) {
    return std::to_string(v);
}

// Exactly 1 means true; a missing key or another stored number reads as false.
bool Flag(const std::string& key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}
void SaveFlag(const std::string& key, bool value) {
    PrefsWriter::SetInt(key, value ? 1 : 0);
}

// The whole text must be one number of type T: "12" gives 12 and "+12" too, while "12a", "", "+"
// and a number too large for T give nullopt.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// A stored decimal 64-bit text; 0 (and an error in the log) for text that is no number.
int64_t LoadLongText(const std::string& key, const std::string& fallback) {
    const std::string text = PlayerPrefs::GetString(key, fallback);
    // Empty text counts as nothing stored and gives 0 without an error in the log.
    if (text.empty()) return 0;
    if (auto v = ParseInteger<int64_t>(text)) return *v;
    Log::Error("[GameModel] " + key + " holds no number: '" + text + "'");
    return 0;
}

// Gives nullopt both when nothing is stored and when the text cannot be parsed; the log alone
// tells the two apart. A stored "[]" is a real, empty list.
std::optional<std::vector<int>> LoadOptionalIntList(const std::string& key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto list = SaveText::ParseJsonIntList(text);
    if (!list) Log::Error("[GameModel] " + key + " is not a list of numbers; starting afresh");
    return list;
}

// For callers to whom a missing list and an empty one mean the same.
std::vector<int> LoadIntList(const std::string& key) {
    return LoadOptionalIntList(key).value_or(std::vector<int>{});
}

// Reads one integer member of the record; false when it is present but no 32-bit integer.
bool ReadInt(const nlohmann::json& j, const char* name, int32_t& out) {
    auto it = j.find(name);
    // A missing member is no failure: out keeps the value it came with, so a record without that
    // member still loads.
    if (it == j.end()) return true;
    // The type is tested before the conversion, so 3.5 or "3" is refused instead of being rounded
    // or converted.
    const auto v = it->is_number_integer() ? Platform::CheckedNumber::FromJson<int32_t>(*it) : std::nullopt;
    if (!v) return false;
    out = *v;
    return true;
}

// Falls back to a default-built config while Load has not run yet, so the visit count loaders
// never dereference a null pointer.
const Game::Config::GameConfig& Cfg() {
    static const Game::Config::GameConfig empty;
    return GameModel::Config ? *GameModel::Config : empty;
}

}  // namespace

// ---- text forms ----

namespace SaveText {

// Skips pieces that are no number instead of rejecting the text: "3__x_5" gives 3 and 5. The last
// piece has no separator behind it, so its end is the text's size; start then becomes size + 1 and
// the loop ends.
std::vector<int> ParseUnderscoreList(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        if (auto v = ParseInteger<int>(std::string_view(text).substr(start, end - start))) out.push_back(*v);
        start = end + 1;
    }
    return out;
}

// Same splitting and skipping as ParseUnderscoreList, with 64-bit values for times in seconds.
std::vector<int64_t> ParseUnderscoreListLong(const std::string& text) {
    std::vector<int64_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        if (auto v = ParseInteger<int64_t>(std::string_view(text).substr(start, end - start)))
            out.push_back(*v);
        start = end + 1;
    }
    return out;
}

// Writes the separator before each value but the first, so 0 and 203 become "0_203" and an empty
// list becomes empty text; ParseUnderscoreList reads the result back.
std::string JoinUnderscore(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += '_';
        text += std::to_string(values[i]);
    }
    return text;
}

// One bad element rejects the whole list, unlike the underscore form: "[1,2.5]" gives nullopt and
// not a list holding 1. Text that is no JSON, or JSON that is no array, is refused the same way.
std::optional<std::vector<int>> ParseJsonIntList(const std::string& text) {
    const auto j = Platform::BoundedJson::Parse(text);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(j.size());
    for (const auto& e : j) {
        const auto v = e.is_number_integer() ? Platform::CheckedNumber::FromJson<int>(e) : std::nullopt;
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// An empty vector becomes "[]", which ParseJsonIntList reads back as a present but empty list, so
// it stays distinct from a key that was not stored.
std::string JsonIntList(const std::vector<int>& values) {
    return nlohmann::json(values).dump();
}

}  // namespace SaveText

// ---- the record ----

GameModel GameModel::Load(const Game::Config::GameConfig& config) {
    // The address is kept, not a copy, so the config must outlive the use of the visit count
    // loaders and ResetWorld, which read it through Cfg.
    Config = &config;
    GameModel model;
    std::string text;
    try {
        text = PlayerPrefs::GetString(RecordKey, "");
    } catch (const std::exception& e) {
        // A preference read that throws is logged and the game starts on the config defaults.
        Log::Exception(e);
        model.Prepare(config);
        return model;
    }
    Log::Info(text);
    // No record yet means a new player: the fields come from the config, and nothing is stored
    // until Save is called.
    if (text.empty()) {
        model.Prepare(config);
        return model;
    }
    if (!model.FromJson(text)) {
        // The stored record stays as it is: a later load (or a restored copy) may read it again.
        Log::Exception(
            "[GameModel] the saved record \"model\" cannot be read; playing on defaults without "
            "writing over it");
        model = GameModel{};
        model.Prepare(config);
        model._recordUnreadable = true;
        return model;
    }
    // The inventory has to parse for the record to be accepted, but its content is dropped here,
    // so a loaded model starts with an empty list.
    model.InventoryTypes.clear();
    return model;
}

// All or nothing: members are read into a separate model and copied over once the last check has
// passed, so a false result leaves this object as it was. Save relies on the result too, using a
// throwaway model to test whether stored text is readable. A member missing from the text takes
// the value of a freshly built GameModel, not the config default that Prepare sets.
bool GameModel::FromJson(const std::string& text) {
    const auto j = Platform::BoundedJson::Parse(text);
    if (j.is_discarded() || !j.is_object()) return false;
    GameModel parsed;
    if (!ReadInt(j, "Cash", parsed.Cash) || !ReadInt(j, "Cash2", parsed.Cash2) ||
        !ReadInt(j, "Gem", parsed.Gem) || !ReadInt(j, "Clover", parsed.Clover) ||
        !ReadInt(j, "Hotel", parsed.Hotel))
        return false;
    if (auto it = j.find("IsMilestoneRewardClaimed"); it != j.end()) {
        if (!it->is_boolean()) return false;
        parsed.IsMilestoneRewardClaimed = it->get<bool>();
    }
    if (auto it = j.find("InventoryTypes"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const auto& e : *it) {
            const auto type =
                e.is_number_integer() ? Platform::CheckedNumber::FromJson<int>(e) : std::nullopt;
            if (!type) return false;
            // The number only has to fit an int; whether it names a known inventory type is not
            // checked here.
            parsed.InventoryTypes.push_back(static_cast<Game::Config::InventoryType>(*type));
        }
    }
    Cash = parsed.Cash;
    Cash2 = parsed.Cash2;
    Gem = parsed.Gem;
    Clover = parsed.Clover;
    Hotel = parsed.Hotel;
    IsMilestoneRewardClaimed = parsed.IsMilestoneRewardClaimed;
    InventoryTypes = std::move(parsed.InventoryTypes);
    return true;
}

// Builds the record by hand in a fixed member order. The names must match those FromJson looks up,
// because a misspelt one would count as missing there and load as a default without an error. The
// values are numbers, booleans and a number list, so no text needs escaping.
std::string GameModel::ToJson() const {
    std::string out;
    out.reserve(128);
    out += "{\"Cash\":";
    out += std::to_string(Cash);
    out += ",\"Cash2\":";
    out += std::to_string(Cash2);
    out += ",\"Gem\":";
    out += std::to_string(Gem);
    out += ",\"Clover\":";
    out += std::to_string(Clover);
    out += ",\"Hotel\":";
    out += std::to_string(Hotel);
    out += ",\"IsMilestoneRewardClaimed\":";
    out += IsMilestoneRewardClaimed ? "true" : "false";
    out += ",\"InventoryTypes\":[";
    for (size_t i = 0; i < InventoryTypes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(static_cast<int>(InventoryTypes[i]));
    }
    out += "]}";
    return out;
}

// Normally just writes the record. After a Load that could not read it, the stored text is looked
// at again first, and the record stays untouched until that text has been dealt with.
void GameModel::Save() {
    if (_recordUnreadable) {
        // Somebody (a cloud restore) may have stored a readable record meanwhile; otherwise the
        // unreadable text is copied aside before this session's progress goes over it.
        GameModel probe;
        const std::string stored = PlayerPrefs::GetString(RecordKey, "");
        // The tests run left to right: empty or readable text needs no copy, so
        // KeepUnreadableRecord runs only for text that still fails to parse. When the copy fails,
        // the flag stays set and nothing is written.
        if (!stored.empty() && !probe.FromJson(stored) && !KeepUnreadableRecord(stored)) return;
        _recordUnreadable = false;
    }
    PrefsWriter::SetString(RecordKey, ToJson());
}

// Copies the text under a backup key and returns true only after reading the same text back, since
// a write may be dropped without an error being returned here.
bool GameModel::KeepUnreadableRecord(const std::string& stored) {
    // The first free backup key, or the one that already holds this very text.
    std::string key = UnreadableRecordKey;
    // Numbering starts at 2 because the plain key is the first candidate. If that holds some other
    // text, the next tries are the key with ".2", then ".3". A key already holding this text ends
    // the search, so a repeated attempt makes no second copy.
    for (int n = 2;; ++n) {
        const std::string held = PlayerPrefs::GetString(key, "");
        if (held.empty() || held == stored) break;
        key = std::string(UnreadableRecordKey) + "." + std::to_string(n);
    }
    PrefsWriter::SetString(key, stored);
    if (PlayerPrefs::GetString(key, "") != stored) {
        // The write was dropped (saving locked): keep the record as it is and try again next save.
        if (!_refusalLogged) {
            Log::Error(
                "[GameModel] not saving yet: the unreadable record \"model\" could not be copied aside");
            _refusalLogged = true;
        }
        return false;
    }
    Log::Error("[GameModel] the unreadable record \"model\" is kept under \"" + key + "\"; saving goes on");
    return true;
}

// Sets the fields of a new player: cash and starting world come from the config, gems, clover and
// inventory start at nothing. It stores nothing and leaves the unreadable-record flag alone, which
// is why Load sets that flag after calling it.
void GameModel::Prepare(const Game::Config::GameConfig& config) {
    Cash = config.DefaultCash;
    Cash2 = config.DefaultCash2;
    Gem = 0;
    Clover = 0;
    Hotel = config.DefaultHotel;
    IsMilestoneRewardClaimed = false;
    InventoryTypes.clear();
}

// Deletes the record's key and no other, so levels, places and the rest under their own keys
// remain. The fields in memory keep their values too, and a later Save on this object stores the
// record again.
void GameModel::Remove() {
    PlayerPrefs::DeleteKey(RecordKey);
    PlayerPrefs::Save();
}

// The balance is part of the record, so it takes a full Save to store the zero; SetChanged follows
// once the save has been tried.
void GameModel::ResetCashBySceneIndex(int world) {
    MoorvaleCashBySceneIndex(world) = 0;
    Save();
    SetChanged();
}

// Adds in 64 bits and clamps to the 32-bit range, so a balance sticks at its limit instead of
// wrapping: 2147483647 plus 5 stays 2147483647, and -2147483648 minus 1 stays -2147483648.
int32_t GameModel::SaturatingAdd(int32_t value, int64_t delta) {
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Builds "Hotel", the world, the type's name and the number, as in "Hotel2Room0" for room 0 of
// world 2. Place keys are a prefix plus this id, and ResetWorld recognises a world's keys by this
// shape, so a change of format would lose saved places and break the reset.
std::string GameModel::GenerateEntityID(int world, Orl::EntityType type, int number) {
    std::string id = "Hotel";
    id += std::to_string(world);
    id += Orl::EnumToString(type);
    id += std::to_string(number);
    return id;
}

// ---- world values ----

int GameModel::LoadLvlBySceneIndex(int world) const {
    // A world without a stored level is at level 1. Loading takes any world, while SaveLvl writes
    // to the current one, Hotel.
    return PlayerPrefs::GetInt("HotelLvl" + Num(world), 1);
}
void GameModel::SaveLvl(int level) {
    PrefsWriter::SetInt("HotelLvl" + Num(Hotel), level);
}
void GameModel::ResetLvlBySceneIndex(int world) {
    PrefsWriter::SetInt("HotelLvl" + Num(world), 1);
}
int GameModel::LoadProgressBySceneIndex(int world) const {
    return PlayerPrefs::GetInt("HotelProgress" + Num(world), 0);
}
void GameModel::SaveProgress(int progress) {
    PrefsWriter::SetInt("HotelProgress" + Num(Hotel), progress);
}
void GameModel::ResetProgressBySceneIndex(int world) {
    PrefsWriter::SetInt("HotelProgress" + Num(world), 0);
}

// Adding a world that is already listed changes nothing. An unreadable stored list counts as
// empty, so the write then starts a new list holding just this world.
void GameModel::AddLoadedWorldList(int world) {
    auto list = GetLoadedWorldList();
    if (std::find(list.begin(), list.end(), world) == list.end()) list.push_back(world);
    PrefsWriter::SetString("LoadedWorldList", SaveText::JsonIntList(list));
}
std::vector<int> GameModel::GetLoadedWorldList() const {
    return LoadIntList("LoadedWorldList");
}
int GameModel::LoadUnlockTimes() const {
    return PlayerPrefs::GetInt("UnlockCount", 0);
}
void GameModel::SaveUnlockTimes(int count) {
    PrefsWriter::SetInt("UnlockCount", count);
}

// ---- place values ----

bool GameModel::LoadPlaceIsPurchased(const std::string& id) const {
    // Area 1 and room 0 of the current world count as purchased without a stored flag, so they
    // stay open even after ResetWorld has zeroed the flags. For another world's ids only the flag
    // decides.
    if (id == GenerateEntityID(Hotel, Orl::EntityType::Area, 1) ||
        id == GenerateEntityID(Hotel, Orl::EntityType::Room, 0))
        return true;
    return Flag("IsPurchased" + id);
}
// Only ever sets the flag; taking a purchase back is left to ResetWorld.
void GameModel::SavePlaceIsPurchased(const std::string& id) {
    PrefsWriter::SetInt("IsPurchased" + id, 1);
}
bool GameModel::LoadPlaceIsUsed(const std::string& id) const {
    return Flag("IsUsed" + id);
}
void GameModel::SavePlaceIsUsed(const std::string& id, bool used) {
    SaveFlag("IsUsed" + id, used);
}
std::string GameModel::LoadPlacePurchaseProgress(const std::string& id) const {
    return PlayerPrefs::GetString("PurchaseProgress" + id, "");
}
void GameModel::SavePlacePurchaseProgress(const std::string& id, const std::string& progress) {
    PrefsWriter::SetString("PurchaseProgress" + id, progress);
}
int GameModel::LoadPlaceLvl(const std::string& id) const {
    return PlayerPrefs::GetInt("Lvl" + id, 0);
}
void GameModel::SavePlaceLvl(const std::string& id, int level) {
    PrefsWriter::SetInt("Lvl" + id, level);
}
int GameModel::LoadPlaceVisualIndex(const std::string& id) const {
    return PlayerPrefs::GetInt("VisualIndex" + id, 0);
}
void GameModel::SavePlaceVisualIndex(const std::string& id, int index) {
    PrefsWriter::SetInt("VisualIndex" + id, index);
}
int GameModel::LoadPlaceCash(const std::string& id) const {
    return PlayerPrefs::GetInt("Cash" + id, 0);
}
void GameModel::SavePlaceCash(const std::string& id, int cash) {
    PrefsWriter::SetInt("Cash" + id, cash);
}
// A station without a stored count starts at the configured maximum, not at 0. The foot massage
// loader reads the same key prefix with a different maximum, so the caller must pick the loader
// that fits the station; SaveVisitsCount serves both.
int GameModel::LoadVisitsCount(const std::string& stationId) const {
    return PlayerPrefs::GetInt("VisitsCount" + stationId, Cfg().ToiletVisitsCountMax);
}
int GameModel::LoadFootMassageVisitsCount(const std::string& stationId) const {
    return PlayerPrefs::GetInt("VisitsCount" + stationId, Cfg().FishFootMassageVisitsCountMax);
}
void GameModel::SaveVisitsCount(const std::string& stationId, int count) {
    PrefsWriter::SetInt("VisitsCount" + stationId, count);
}
std::vector<int> GameModel::LoadUsedSeatFootMassage(const std::string& id) const {
    return LoadIntList("UsedSeat" + id);
}
void GameModel::SaveUsedSeatFootMassage(const std::string& id, const std::vector<int>& seats) {
    PrefsWriter::SetString("UsedSeat" + id, SaveText::JsonIntList(seats));
}
float GameModel::LoadProgressParking() const {
    // With no timer stored the result is -1, which a caller can tell from a timer that has reached
    // 0.
    return PlayerPrefs::GetFloat("ParkingTimer", -1.0f);
}
void GameModel::SaveProgressParking(float timer) {
    PrefsWriter::SetFloat("ParkingTimer", timer);
}

// ---- player, tutorial, quests, buffs ----

bool GameModel::LoadFirstTimeHasGem() const {
    return Flag("FirstTimeHasGem");
}
void GameModel::SaveFirstTimeHasGem(bool value) {
    SaveFlag("FirstTimeHasGem", value);
}
bool GameModel::LoadHasShownClientSleepGuide() const {
    return Flag("HasShownClientSleepGuide");
}
void GameModel::SaveHasShownClientSleepGuide() {
    PrefsWriter::SetInt("HasShownClientSleepGuide", 1);
}
int GameModel::LoadSkillTreeLvl() const {
    return PlayerPrefs::GetInt("SkillTreeLvl1", 1);
}
void GameModel::SaveSkillTreeLvl(int level) {
    PrefsWriter::SetInt("SkillTreeLvl1", level);
}
bool GameModel::GetIsTutorialComplete(int step) const {
    return Flag("TutorialState_" + Num(step));
}
int GameModel::GetCurrentTutorialState() const {
    return PlayerPrefs::GetInt("CurrentTutorialState", -1);
}
// Marks this one step complete and makes it the current state. Earlier steps are not marked, and
// saving a lower step moves the current state back. Before the first save the current state reads
// as -1.
void GameModel::SaveTutorialState(int step) {
    PrefsWriter::SetInt("TutorialState_" + Num(step), 1);
    PrefsWriter::SetInt("CurrentTutorialState", step);
}

namespace {
// Works for a type whose static ListFromJson returns an optional list. Nothing stored and
// unreadable text both give nullopt, and the second is logged.
template <class Data>
std::optional<std::vector<Data>> LoadQuestList(const std::string& key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto list = Data::ListFromJson(text);
    if (!list) Log::Error("[GameModel] " + key + " is not a quest list; starting afresh");
    return list;
}
}  // namespace

std::optional<std::vector<Orl::Config::DailyQuestData>> GameModel::LoadDailyQuest() const {
    return LoadQuestList<Orl::Config::DailyQuestData>("DailyQuests1");
}
void GameModel::SaveDailyQuest(const std::vector<Orl::Config::DailyQuestData>& list) {
    PrefsWriter::SetString("DailyQuests1", Orl::Config::DailyQuestData::ListToJson(list));
}
std::optional<std::vector<int>> GameModel::LoadClaimedDailyAttendanceMilestone() const {
    return LoadOptionalIntList("ClaimedDailyAttendanceMilestone");
}
void GameModel::SaveClaimedDailyAttendanceMilestone(const std::vector<int>& milestones) {
    PrefsWriter::SetString("ClaimedDailyAttendanceMilestone", SaveText::JsonIntList(milestones));
}
// The key ends in the current world, so each world has its own onboarding list, and the index
// below goes with the same world.
std::optional<std::vector<Orl::Config::OnboardingQuestData>> GameModel::LoadOnboardingQuestList() const {
    return LoadQuestList<Orl::Config::OnboardingQuestData>("OnboardingQuestList" + Num(Hotel));
}
void GameModel::SaveOnboardingQuestList(const std::vector<Orl::Config::OnboardingQuestData>& list) {
    PrefsWriter::SetString("OnboardingQuestList" + Num(Hotel),
                           Orl::Config::OnboardingQuestData::ListToJson(list));
}
int GameModel::LoadOnboardingQuestIndex() const {
    return PlayerPrefs::GetInt("OnboardingQuestIndex" + Num(Hotel), 0);
}
void GameModel::SaveOnboardingQuestIndex(int index) {
    PrefsWriter::SetInt("OnboardingQuestIndex" + Num(Hotel), index);
}
std::string GameModel::LoadSpeedBuffData() const {
    return PlayerPrefs::GetString("SpeedBuffData", "");
}
// Joins both numbers with an underscore, so mount 2 with 90 seconds left is stored as "2_90". The
// loader returns that text unsplit, and taking it apart is up to the caller. The carry buff uses
// the same form.
void GameModel::SaveSpeedBuffData(int mountIndex, int secondsLeft) {
    PrefsWriter::SetString("SpeedBuffData", Num(mountIndex) + "_" + Num(secondsLeft));
}
void GameModel::ClearSpeedBuffData() {
    PrefsWriter::SetString("SpeedBuffData", "");
}
std::string GameModel::LoadCarryBuffData() const {
    return PlayerPrefs::GetString("CarryBuffData", "");
}
void GameModel::SaveCarryBuffData(int carryMultiplier, int secondsLeft) {
    PrefsWriter::SetString("CarryBuffData", Num(carryMultiplier) + "_" + Num(secondsLeft));
}
void GameModel::ClearCarryBuffData() {
    PrefsWriter::SetString("CarryBuffData", "");
}

// ---- skins ----

namespace {
// Integer division drops the last two digits: 203 / 100 * 100 is 200. Ids of one kind therefore
// share a hundred, and the hundred itself is both the kind's value and its default skin.
int SkinKind(int skinId) {
    return skinId / 100 * 100;
}
// Keeps ids outside the SkinName enum from being stored by UnlockSkins and SaveCurrentSkins.
bool IsSkin(int skinId) {
    return Orl::IsDefined(static_cast<Game::Level::Unit::SkinName>(skinId));
}
}  // namespace

std::string GameModel::SkinsKey(Orl::Config::SkinTypes kind) {
    return Orl::EnumToString(kind) + "Skins";
}

// Adds the id to its kind's list unless it is there already. With nothing stored the list starts
// with the default skin, so unlocking 203 first stores "200_203". The id is appended to the stored
// text itself, so pieces the parser would skip are kept.
void GameModel::UnlockSkins(int skinId) {
    if (!IsSkin(skinId)) return;
    const auto kind = static_cast<Orl::Config::SkinTypes>(SkinKind(skinId));
    const std::string key = SkinsKey(kind);
    const std::string text = PlayerPrefs::GetString(key, Num(static_cast<int>(kind)));
    const auto owned = SaveText::ParseUnderscoreList(text);
    if (std::find(owned.begin(), owned.end(), skinId) != owned.end()) return;
    PrefsWriter::SetString(key, text + "_" + Num(skinId));
}

// The kind's default skin is returned even when nothing has been unlocked yet.
std::vector<int> GameModel::LoadUnlockedSkins(Orl::Config::SkinTypes kind) const {
    return SaveText::ParseUnderscoreList(PlayerPrefs::GetString(SkinsKey(kind), Num(static_cast<int>(kind))));
}

// Returns the worn skin of that kind, the first one if several match. This load can also write:
// when no skin of the kind is listed, its default is added and returned, so "0" asked for kind 200
// becomes "0_200" and gives 200.
int GameModel::LoadCurrentSkins(Orl::Config::SkinTypes kind) {
    const std::string text = PlayerPrefs::GetString("CurrentSkins", "0");
    for (int id : SaveText::ParseUnderscoreList(text))
        if (SkinKind(id) == static_cast<int>(kind)) return id;
    PrefsWriter::SetString("CurrentSkins", text + "_" + Num(static_cast<int>(kind)));
    return static_cast<int>(kind);
}

// Keeps one worn skin per kind: with "0_200" stored, wearing 203 replaces 200 and stores "0_203",
// while a kind not yet listed is appended. It does not add the skin to the unlocked list; that is
// UnlockSkins' work.
void GameModel::SaveCurrentSkins(int skinId) {
    if (!IsSkin(skinId)) return;
    auto worn = SaveText::ParseUnderscoreList(PlayerPrefs::GetString("CurrentSkins", "0"));
    auto it =
        std::find_if(worn.begin(), worn.end(), [&](int id) { return SkinKind(id) == SkinKind(skinId); });
    if (it != worn.end())
        *it = skinId;
    else
        worn.push_back(skinId);
    PrefsWriter::SetString("CurrentSkins", SaveText::JoinUnderscore(worn));
    // Called after the write, so a handler that loads the worn skins reads the new list. It also
    // fires when the same skin is put on again.
    if (SkinChanged) SkinChanged(static_cast<Game::Level::Unit::SkinName>(skinId));
}

// ---- funds and prestige ----

int64_t GameModel::LoadFundSaleTime() const {
    return LoadLongText("FundSaleStartTime", "0");
}
// The 64-bit time is stored as decimal text, the form LoadLongText reads back.
void GameModel::SaveFundSaleTime(int64_t utcSeconds) {
    PrefsWriter::SetString("FundSaleStartTime", Num(utcSeconds));
}
bool GameModel::LoadSilverTicket(int world) const {
    // World 0 stands for the current world when loading. The savers use the number they are given,
    // so a caller there passes the actual world; the gold ticket works alike.
    return Flag("SilverTicketIsPurchased" + Num(world == 0 ? Hotel : world));
}
void GameModel::SaveSilverTicket(bool owned, int world) {
    SaveFlag("SilverTicketIsPurchased" + Num(world), owned);
}
bool GameModel::LoadGoldTicket(int world) const {
    return Flag("GoldTicketIsPurchased" + Num(world == 0 ? Hotel : world));
}
void GameModel::SaveGoldTicket(bool owned, int world) {
    SaveFlag("GoldTicketIsPurchased" + Num(world), owned);
}
// The claim lists of the current world. Nullopt means nothing readable is stored, which differs
// from a stored empty list; the silver and gold loaders follow the same rule.
std::optional<std::vector<int>> GameModel::LoadCopperRewardClaimData() const {
    return LoadOptionalIntList("CopperRewardClaimedList" + Num(Hotel));
}
void GameModel::SaveCopperRewardClaimData(const std::vector<int>& levels) {
    PrefsWriter::SetString("CopperRewardClaimedList" + Num(Hotel), SaveText::JsonIntList(levels));
}
std::optional<std::vector<int>> GameModel::LoadSilverRewardClaimData() const {
    return LoadOptionalIntList("SilverRewardClaimedList" + Num(Hotel));
}
void GameModel::SaveSilverRewardClaimData(const std::vector<int>& levels) {
    PrefsWriter::SetString("SilverRewardClaimedList" + Num(Hotel), SaveText::JsonIntList(levels));
}
std::optional<std::vector<int>> GameModel::LoadGoldRewardClaimData() const {
    return LoadOptionalIntList("GoldRewardClaimedList" + Num(Hotel));
}
void GameModel::SaveGoldRewardClaimData(const std::vector<int>& levels) {
    PrefsWriter::SetString("GoldRewardClaimedList" + Num(Hotel), SaveText::JsonIntList(levels));
}
int GameModel::GetIdleCash(int world) const {
    return PlayerPrefs::GetInt("IdleCash" + Num(world), 0);
}
void GameModel::SetIdleCash(int world, int cash) {
    PrefsWriter::SetInt("IdleCash" + Num(world), cash);
}

// Upgrades are stored by name, so renumbering the enum keeps old saves readable, while renaming a
// member makes its stored name unknown.
std::vector<Orl::UpgradeType> GameModel::GetPrestigePassiveUpgrade(int world) const {
    std::vector<Orl::UpgradeType> out;
    const std::string text = PlayerPrefs::GetString("PrestigePassiveUpgrade" + Num(world), "");
    if (text.empty()) return out;
    const auto j = Platform::BoundedJson::Parse(text);
    if (j.is_discarded() || !j.is_array()) {
        Log::Error("[GameModel] PrestigePassiveUpgrade" + Num(world) + " is not a JSON list");
        return out;
    }
    for (const auto& e : j) {
        // Elements that are no string, and names the enum does not know, are skipped; the rest of
        // the list still counts.
        if (!e.is_string()) continue;
        if (auto u = Orl::EnumFromName<Orl::UpgradeType>(e.get<std::string>())) out.push_back(*u);
    }
    return out;
}

// Reads the list, adds the upgrade if it is not there yet, and writes the whole list back as
// names. Repeating an upgrade therefore leaves a single entry.
void GameModel::AddPrestigePassiveUpgrade(int world, Orl::UpgradeType upgrade) {
    auto list = GetPrestigePassiveUpgrade(world);
    if (std::find(list.begin(), list.end(), upgrade) == list.end()) list.push_back(upgrade);
    nlohmann::json names = nlohmann::json::array();
    for (auto u : list) names.push_back(std::string(Orl::EnumName(u)));
    PrefsWriter::SetString("PrestigePassiveUpgrade" + Num(world), names.dump());
}

int GameModel::GetPrestigeResetTimes(int world) const {
    return PlayerPrefs::GetInt("PrestigeResetTimes" + Num(world), 0);
}
void GameModel::SetPrestigeResetTimes(int world, int times) {
    PrefsWriter::SetInt("PrestigeResetTimes" + Num(world), times);
}

// ---- season pass ----

int GameModel::LoadPassProgress() const {
    return PlayerPrefs::GetInt("MoorvalePassProgress", 0);
}
void GameModel::SavePassProgress(int progress) {
    PrefsWriter::SetInt("MoorvalePassProgress", progress);
}
int GameModel::LoadPassInitDate() const {
    return PlayerPrefs::GetInt("MoorvalePassInitDate", 0);
}
// Starts a pass period by storing both the day number and the exact second. SavePassInitSecond
// alone changes only the second and its log.
void GameModel::SavePassInitDate() {
    // Day numbers stay far inside 32 bits for any real date; the seconds behind them are 64-bit.
    PrefsWriter::SetInt("MoorvalePassInitDate", static_cast<int>(DayNumber(NowUtcSeconds())));
    SavePassInitSecond();
}
int64_t GameModel::LoadPassInitSecond() const {
    return LoadLongText("MoorvalePassInitSecond", "");
}
void GameModel::SavePassInitSecond() {
    const std::string now = Num(NowUtcSeconds());
    PrefsWriter::SetString("MoorvalePassInitSecond", now);
    // The log grows by one entry per call and keeps earlier starts: after starts at 100 and 200 it
    // reads ";100;200".
    PrefsWriter::SetString("MoorvalePassInitSecondLog",
                           PlayerPrefs::GetString("MoorvalePassInitSecondLog", "") + ";" + now);
}
std::string GameModel::LoadPassListRewardClaimedFree() const {
    return PlayerPrefs::GetString("MoorvalePassListRewardClaimedFree", "");
}
void GameModel::SavePassListRewardClaimedFree(const std::string& text) {
    PrefsWriter::SetString("MoorvalePassListRewardClaimedFree", text);
}
std::string GameModel::LoadPassListRewardClaimedPremium() const {
    return PlayerPrefs::GetString("MoorvalePassListRewardClaimedPremium", "");
}
void GameModel::SavePassListRewardClaimedPremium(const std::string& text) {
    PrefsWriter::SetString("MoorvalePassListRewardClaimedPremium", text);
}
bool GameModel::LoadPassPremiumPurchased() const {
    return Flag("MoorvalePassPremiumPurchased");
}
void GameModel::SavePassPremiumPurchased(bool purchased) {
    SaveFlag("MoorvalePassPremiumPurchased", purchased);
    // Only a purchase is logged; clearing the flag leaves the log alone. An entry pairs the pass's
    // start second with the time of purchase, so a pass started at 100 and bought at 250 adds
    // ";100_250". The start must already be stored by then for the entry to contain it.
    if (purchased) {
        const std::string entry =
            ";" + PlayerPrefs::GetString("MoorvalePassInitSecond", "") + "_" + Num(NowUtcSeconds());
        PrefsWriter::SetString("MoorvalePassPremiumPurchasedLog",
                               PlayerPrefs::GetString("MoorvalePassPremiumPurchasedLog", "") + entry);
    }
}

// ---- live event ----

int GameModel::LoadCleanPoint() const {
    return PlayerPrefs::GetInt("CleanPoint", 0);
}
void GameModel::SaveCleanPoint(int points) {
    PrefsWriter::SetInt("CleanPoint", points);
}
int GameModel::LoadPoisonCount() const {
    // A player with nothing stored begins with one, unlike the chemical count, which begins at 0.
    return PlayerPrefs::GetInt("PoisonCount", 1);
}
// Refuses a negative count and leaves the stored one as it was, so a caller can subtract, pass the
// result and learn from the return value whether there was enough.
bool GameModel::SavePoisonCount(int count) {
    if (count < 0) return false;
    PrefsWriter::SetInt("PoisonCount", count);
    return true;
}
int GameModel::LoadChemicalCount() const {
    return PlayerPrefs::GetInt("ChemicalCount", 0);
}
void GameModel::SaveChemicalCount(int count) {
    PrefsWriter::SetInt("ChemicalCount", count);
}
std::string GameModel::LoadLiveOpsRewardClaimed() const {
    return PlayerPrefs::GetString("LiveOpsRewardClaimed", "");
}
void GameModel::SaveLiveOpsRewardClaimed(const std::string& text) {
    PrefsWriter::SetString("LiveOpsRewardClaimed", text);
}
std::string GameModel::LoadLiveOpsRewardPremiumClaimed() const {
    return PlayerPrefs::GetString("LiveOpsRewardPremiumClaimed", "");
}
void GameModel::SaveLiveOpsRewardPremiumClaimed(const std::string& text) {
    PrefsWriter::SetString("LiveOpsRewardPremiumClaimed", text);
}
bool GameModel::LoadLiveOpsPremiumPurchased() const {
    return Flag("LiveOpsRewardPremiumPurchased");
}
void GameModel::SaveLiveOpsPremiumPurchased(bool purchased, const std::string& serverTimeText) {
    SaveFlag("LiveOpsRewardPremiumPurchased", purchased);
    // The time text comes from the caller, not from Clock, and is appended on each call whatever
    // the flag's value.
    PrefsWriter::SetString(
        "LiveOpsRewardPremiumClaimedLog",
        PlayerPrefs::GetString("LiveOpsRewardPremiumClaimedLog", "") + "_" + serverTimeText);
}
std::string GameModel::LoadLiveOpsLeaderboardData() const {
    // The default is an empty JSON array, so the caller can parse the result even before a
    // leaderboard has been saved.
    return PlayerPrefs::GetString("LiveOpsLeaderBoardData", "[]");
}
void GameModel::SaveLiveOpsLeaderboardData(const std::string& json) {
    PrefsWriter::SetString("LiveOpsLeaderBoardData", json);
}
int GameModel::LoadEndlessOfferProgress() const {
    return PlayerPrefs::GetInt("EndlessOfferProgress", 0);
}
void GameModel::SaveEndlessOfferProgress(int progress) {
    PrefsWriter::SetInt("EndlessOfferProgress", progress);
}
// The saver takes text that is already joined, so the caller must put underscores between the end
// times: "100_200" loads as 100 and 200.
std::vector<int64_t> GameModel::LoadEndlessOfferEndTime() const {
    return SaveText::ParseUnderscoreListLong(PlayerPrefs::GetString("EndlessOfferEnd", ""));
}
void GameModel::SaveEndlessOfferEndTime(const std::string& joined) {
    PrefsWriter::SetString("EndlessOfferEnd", joined);
}
bool GameModel::LoadLiveOpsOfferPurchased() const {
    return Flag("PurchasedLiveOpsOffer");
}
void GameModel::SaveLiveOpsOfferPurchased(bool purchased) {
    SaveFlag("PurchasedLiveOpsOffer", purchased);
}
int64_t GameModel::LoadLiveOpsOfferShowStart() const {
    return LoadLongText("LiveOpsOfferShowStart", "0");
}
void GameModel::SaveLiveOpsOfferShowStart(int64_t utcSeconds) {
    PrefsWriter::SetString("LiveOpsOfferShowStart", Num(utcSeconds));
}
int GameModel::LoadLiveOpsOfferShowCount() const {
    return PlayerPrefs::GetInt("LiveOpsOfferShowCount", 0);
}
void GameModel::SaveLiveOpsOfferShowCount(int count) {
    PrefsWriter::SetInt("LiveOpsOfferShowCount", count);
}
bool GameModel::LoadLiveOpsHasChangedName() const {
    return Flag("LiveOpsHasChangedName");
}
void GameModel::SaveLiveOpsHasChangedName(bool changed) {
    SaveFlag("LiveOpsHasChangedName", changed);
}

// ---- mounts and pets ----

std::string GameModel::LoadMountObtained() const {
    return PlayerPrefs::GetString("ListMountObtained", "");
}
void GameModel::SaveMountObtained(const std::string& joined) {
    PrefsWriter::SetString("ListMountObtained", joined);
}
int GameModel::LoadPetsEquipped() const {
    // With nothing stored the result is -1, so a pet with id 0 can still be told from none.
    return PlayerPrefs::GetInt("PetsEquipped", -1);
}
void GameModel::SavePetsEquipped(int petId) {
    PrefsWriter::SetInt("PetsEquipped", petId);
}

// ---- prestige reset ----

void GameModel::ResetWorld(int world) {
    MoorvaleCashBySceneIndex(world) = 0;
    Save();
    SetChanged();
    PrefsWriter::SetInt("HotelLvl" + Num(world), 1);
    PrefsWriter::SetInt("HotelProgress" + Num(world), 0);

    const std::string worldTag = "Hotel" + Num(world);
    // A key is the world's when prefix + "Hotel" + world is followed by a non-digit (the type name).
    const auto belongs = [&](const std::string& key, std::string_view prefix) {
        // Makes sure there is a character behind the world number, which the read of next below
        // depends on.
        if (key.size() <= prefix.size() + worldTag.size()) return false;
        if (key.compare(0, prefix.size(), prefix) != 0) return false;
        if (key.compare(prefix.size(), worldTag.size(), worldTag) != 0) return false;
        // For world 1, "LvlHotel1Room3" has R behind the tag and belongs, but "LvlHotel12Room3"
        // has 2 there and is world 12's. Without this test, resetting world 1 would also wipe
        // worlds 10 to 19.
        const char next = key[prefix.size() + worldTag.size()];
        return next < '0' || next > '9';
    };
    const std::vector<std::string> keys = PrefsWriter::KeyList();  // a copy: the writes below may extend it
    for (const auto& key : keys) {
        bool done = false;
        for (std::string_view prefix : {"IsPurchased", "IsUsed", "Lvl", "VisualIndex", "Cash"}) {
            if (belongs(key, prefix)) {
                // 0 is what the loaders of these five values return or treat as false for a
                // missing key, so a reset place reads like one that was never saved.
                PrefsWriter::SetInt(key, 0);
                done = true;
                break;
            }
        }
        if (done) continue;
        if (belongs(key, "PurchaseProgress") || belongs(key, "UsedSeat")) {
            PrefsWriter::SetString(key, "");
        } else if (belongs(key, "VisitsCount")) {
            // The count goes back to the full maximum, because a stored 0 would be read as 0 and
            // not as the default. The station's kind is taken from the type name inside the key,
            // and the maximum matches the one its loader uses.
            PrefsWriter::SetInt(key, key.find("FishFootMassage") != std::string::npos
                                         ? Cfg().FishFootMassageVisitsCountMax
                                         : Cfg().ToiletVisitsCountMax);
        }
    }
}

// ---- time ----

// The wall clock needs no wiring, so it is the clock from the start.
Dask::Core::Seam<IUtcClock> GameModel::Clock{"GameModel::Clock",
                                             [] { return std::make_shared<SystemUtcClock>(); }};

// The pass stamps above take their time from here, so putting another clock into the seam changes
// them all together.
int64_t GameModel::NowUtcSeconds() {
    return Clock->UtcNowSeconds();
}

int64_t GameModel::DayNumber(int64_t utcSeconds) {
    // Floor division, so that a second before the epoch is day -1.
    int64_t day = utcSeconds / 86400;
    // Integer division rounds toward zero, so -1 / 86400 is 0 with remainder -1 and needs the step
    // down to -1. An exact multiple has no remainder and stays: -86400 is day -1, and 86399 is
    // still day 0.
    if (utcSeconds % 86400 < 0) --day;
    return day;
}

}  // namespace Game::Domain
