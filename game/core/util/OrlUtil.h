#pragma once
// Game-wide helpers: the economy formulas from the current world's progress and remote
// configuration, localisation keys of the entity types, item codes turned into items, time texts and
// the canvas order of the UI layers. The formulas read the world through the Level seam, which the
// play state wires to the level it plays.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/data/EntityType.h"
#include "game/core/data/EnumInfo.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/OrlItem.h"
#include "game/core/util/ILevelInPlay.h"
#include "game/core/util/IResourceLoader.h"
#include "game/core/util/ITextLabel.h"
#include "game/core/util/ResourceRequest.h"
#include "game/level/places/entities/BonusController.h"
#include "kit/core/Log.h"
#include "kit/core/seams/Seam.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/tween/Tween.h"

namespace Game {
class GameManager;
}

namespace Orl {

enum class OrlUILayer : int { SceneBg = 0, Popup = 12, OverPopup1 = 14, Loading = 30 };

class OrlUtil {
public:
    // The level in play (its game manager; none outside a level).
    static Dask::Core::Seam<ILevelInPlay> Level;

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

    // Starts the loads of assets by resource path.
    static Dask::Core::Seam<IResourceLoader> Resources;

    // The resource path of an icon: the sprite system loads it.
    static std::string LoadIconSprite(const std::string& path) { return path; }

    // Loads the asset at a path, checking once per frame; then calls the callback when given.
    // None when the path holds nothing or something that is not a T.
    template <class T>
    static Platform::Async::Task<std::optional<T>> LoadResourceAsync(
        std::string path, std::function<void(const std::optional<T>&)> callback = {}) {
        std::optional<T> result;
        if (auto request = Resources->Load(path)) {
            while (!request->IsDone()) co_await Platform::Async::NextFrame();
            const std::any asset = request->Asset();
            if (const T* typed = std::any_cast<T>(&asset)) result = *typed;
        }
        if (callback) callback(result);
        co_return result;
    }

    // Waits delay seconds (as whole milliseconds) on the engine clock, then runs the action.
    static Platform::Async::Task<> InvokeTask(std::function<void()> action, float delay) {
        co_await Platform::Async::Delay(static_cast<int>(delay * 1000.0f));
        if (action) action();
    }

    // Counting text effects. The label's current text is read as a number; amounts under 1000
    // count from it (or from 999 when it is not a number) to the amount; larger amounts count up
    // to 999 and then show the short cash text. The running tween is returned (none when the
    // text was set at once); once the label is gone its steps write nothing.
    static Platform::Tweening::TweenPtr UpdateTxt(int amount, const std::shared_ptr<ITextLabel>& label,
                                                  float duration);
    static Platform::Tweening::TweenPtr UpdateTxt(float amount, const std::shared_ptr<ITextLabel>& label,
                                                  float duration);
    static Platform::Tweening::TweenPtr UpdateTxtWithPrefixSuffix(int amount,
                                                                  const std::shared_ptr<ITextLabel>& label,
                                                                  const std::string& prefix,
                                                                  const std::string& suffix, float duration);
    // An "n/max" text counting the last three steps up to amount; "txtMax" at the top level.
    static Platform::Tweening::TweenPtr UpdateProgressTxt(int lvl, int maxLevel, int maxProgress, int amount,
                                                          const std::shared_ptr<ITextLabel>& label);
    // White when the player holds enough of the item, else red-orange.
    static void TogglePriceColorNotEnough(ITextLabel& label, const OrlItem& item);
    static constexpr Platform::Color32 NotEnoughColor{254, 88, 28, 255};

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
