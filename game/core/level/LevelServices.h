#pragma once
// The few calls the registry and the game-wide helpers make into features that live elsewhere
// (analytics, daily quests, popups, skill tree, prestige, localisation). Each feature sets its hook
// when it starts; an unset hook is skipped (or answers the neutral value noted).
#include <functional>
#include <string>

#include "game/core/data/Booster.h"
#include "game/core/data/ResourceCategory.h"
#include "game/core/data/ResourceSink.h"
#include "game/core/data/ResourceSource.h"
#include "game/core/level/LevelEnums.h"

namespace Game {

struct LevelServices {
    // Analytics: (level text, amount, balance after, currency, source, category, booster).
    static inline std::function<void(const std::string&, int, int, CurrencyType, Orl::ResourceSource,
                                     Orl::ResourceCategory, Orl::Booster)>
        LogResourceEarn;
    // Analytics: (level text, amount, balance after, currency, sink, category).
    static inline std::function<void(const std::string&, int, int, CurrencyType, Orl::ResourceSink,
                                     Orl::ResourceCategory)>
        LogResourceSpend;
    // Daily quests: one progress step for the first of today's quests of that type.
    static inline std::function<void(DailyQuestType)> OnPlayerDoQuest;
    // UI: hides a popup by name when it is shown.
    static inline std::function<void(const std::string&)> HidePopup;
    // Skill tree: the reach factor of cleaning spots (1 when unset).
    static inline std::function<float()> CleanRadiusFactor;
    // Skill tree: the factor of the player's walking speed (1 when unset).
    static inline std::function<float()> MoveSpdFactor;
    // Skill tree: the factor of the player's cleaning pace (1 when unset).
    static inline std::function<float()> CleanSpdFactor;
    // Skill tree: the reach factor of cash piles and floor notes (1 when unset).
    static inline std::function<float()> CashCollectRadiusFactor;
    // Skill tree: extra supplies the player carries (0 when unset).
    static inline std::function<float()> NumTransferProduct;
    // Skill tree: the factor of the tips guests and the VIP leave in their rooms (1 when unset).
    static inline std::function<float()> TipIncome;
    // Prestige: the current world's ad multiplier (1 when unset).
    static inline std::function<float()> CurrentWorldAdsMultiplier;
    // Localisation: (key, category name) -> text; the key itself when unset.
    static inline std::function<std::string(const std::string&, const std::string&)> GetString;

    static void Reset() {
        LogResourceEarn = nullptr;
        LogResourceSpend = nullptr;
        OnPlayerDoQuest = nullptr;
        HidePopup = nullptr;
        CleanRadiusFactor = nullptr;
        MoveSpdFactor = nullptr;
        CleanSpdFactor = nullptr;
        CashCollectRadiusFactor = nullptr;
        NumTransferProduct = nullptr;
        CurrentWorldAdsMultiplier = nullptr;
        TipIncome = nullptr;
        GetString = nullptr;
    }
};

}  // namespace Game
