#pragma once
// Game-wide helpers: the economy formulas from the current world's progress and remote
// configuration, localisation keys of the entity types, item codes turned into items, time texts and
// the canvas order of the UI layers. The formulas read the world through CurrentGameManager, which
// the play state sets while a level is played.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/data/EntityType.h"
#include "core/data/EnumInfo.h"
#include "core/data/InventoryType.h"
#include "core/data/OrlItem.h"
#include "game/level/places/entities/BonusController.h"

namespace Game {
class GameManager;
}

namespace Orl {

enum class OrlUILayer : int { SceneBg = 0, Popup = 12, OverPopup1 = 14, Loading = 30 };

class OrlUtil {
public:
    // The game manager of the level in play; none outside a level.
    static inline std::function<Game::GameManager*()> CurrentGameManager;

    // Economy (32-bit integer arithmetic; a level must be in play).
    static int GetCashRequestAmount();
    static int GetCashLevelUpAmount();
    static int GetCloverLevelUpAmount() { return 3; }
    static int GetCashRwAdsAmount();
    static int GetCashVipAdsAmount();
    static int GetTimeShowInterAds();
    static float GetEntranceFeemultiplier();
    static float GetStayFeemultiplier();
    static int CleanerFallAsleepDistance();

    static std::string GetEntityTypeLocalization(EntityType type);
    static int FilterSkinTypeFromId(int id) { return id / 100 * 100; }
    static Game::Level::BonusController* GetBonusControllerFromBonusViewType(Game::Level::BonusViewType type);
    static bool IsRequestInventory(Game::Config::InventoryType type);
    // The whole name is letters, digits, '_', '.' or '-' (and not empty).
    static bool IsValidName(std::string_view name);

    // (item type, id text) of a table code: skin, mount, pet, then item-type record; (None, "").
    static std::pair<OrlItemType, std::string> GetItemTypeIdFromCode(const std::string& code);
    static std::optional<OrlItem> ParseStringCodeToItemInfo(const std::string& text);
    static std::vector<OrlItem> ParseStringCodeToLstItemInfo(const std::string& text);
    static std::optional<OrlItem> ParseStringToItemInfo(const std::string& text);
    static std::vector<OrlItem> ParseStringToLstItemInfo(const std::string& text);
    // Items of the same type merged into the first of them (counts added).
    static std::vector<OrlItem> CombineLstItemInfo(const std::vector<OrlItem>& items);

    // The resource path of an icon: the sprite system loads it.
    static std::string LoadIconSprite(const std::string& path) { return path; }

    // Empty text gives the member with value 0; otherwise the member named (any case), or value 0
    // with an error in the log.
    template <NamedEnum E>
    static E ParseEnum(std::string_view text) {
        if (text.empty()) return static_cast<E>(0);
        if (auto e = EnumFromNameIgnoreCase<E>(text)) return *e;
        Game::Log::Error("Something Wrong!!! Cannot parse enum " + std::string(EnumInfo<E>::FullName) + ": " +
                         std::string(text));
        return static_cast<E>(0);
    }

    static int GetOrderByUILayer(OrlUILayer layer);

    // (days, hours, minutes, seconds) of a duration.
    static std::tuple<int64_t, int, int, int> HandleTime(int64_t totalSeconds);
    // "hh:mm:ss", or the localised "scDateHourMinute" with days, hours and minutes when a day or more.
    static std::string FormatTime(int64_t totalSeconds);
};

}  // namespace Orl
