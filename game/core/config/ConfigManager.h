#pragma once
// The registry of the eighteen design tables, loaded once at start-up from "Configs/<name>".
#include <functional>

#include "game/core/config/ConfigDailyAttendance.h"
#include "game/core/config/ConfigDailyQuest.h"
#include "game/core/config/ConfigEndlessOffer.h"
#include "game/core/config/ConfigFund.h"
#include "game/core/config/ConfigItemType.h"
#include "game/core/config/ConfigLiveOps.h"
#include "game/core/config/ConfigMount.h"
#include "game/core/config/ConfigPass.h"
#include "game/core/config/ConfigPet.h"
#include "game/core/config/ConfigQuilloQuest.h"
#include "game/core/config/ConfigRandomName.h"
#include "game/core/config/ConfigShop.h"
#include "game/core/config/ConfigSkillTree.h"
#include "game/core/config/ConfigSkin.h"
#include "game/core/config/ILiveEventOffers.h"
#include "kit/core/seams/Seam.h"

namespace Orl::Config {

class ConfigManager {
public:
    static inline ::Orl::Config::ConfigShop ConfigShop;
    static inline ::Orl::Config::ConfigDailyQuest ConfigDailyQuest;
    static inline ::Orl::Config::ConfigSkillTree ConfigSkillTree;
    static inline ::Orl::Config::ConfigSkin ConfigSkin;
    static inline ::Orl::Config::ConfigPass ConfigPass;
    static inline ::Orl::Config::ConfigDailyAttendanceRewards configDailyAttendanceRewards;
    static inline ::Orl::Config::ConfigDailyAttendanceMilestone configDailyAttendanceMilestone;
    static inline ::Orl::Config::ConfigOnboardingQuest configOnboardingQuest;
    static inline ::Orl::Config::ConfigFund configFundHotel;
    static inline ::Orl::Config::ConfigLiveOpsReward ConfigLiveOpsReward;
    static inline ::Orl::Config::ConfigLeaderboardLiveOps ConfigLeaderboardLiveOps;
    static inline ::Orl::Config::ConfigRandomName ConfigRandomName;
    static inline ::Orl::Config::ConfigEndlessOffer ConfigEndlessOffer;
    static inline ::Orl::Config::ConfigMount ConfigMount;
    static inline ::Orl::Config::ConfigQuilloQuest configQuilloQuest;
    static inline ::Orl::Config::ConfigPetAttributes ConfigPetAttributes;
    static inline ::Orl::Config::ConfigItemType ConfigItemType;
    static inline ::Orl::Config::ConfigPet ConfigPet;

    // Loads every table in load order from its built-in text. A table that was loaded before is
    // emptied first, so a restart of the game's start-up does not double the records. A missing
    // text leaves its table empty (logged) and the next table loads.
    // Then subscribes ConfigShop.OnLiveOpsUpdated to the live event's on and off.
    static void Init();
    // The live event, as the shop table hears of it.
    static Dask::Core::Seam<ILiveEventOffers> LiveEvents;
    // Empties every table.
    static void Clear();

    // The text asset path of each table, in load order.
    static const std::vector<std::string>& AssetPaths();
};

}  // namespace Orl::Config
