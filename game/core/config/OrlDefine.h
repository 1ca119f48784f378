/*
 * Holds the fixed numbers, texts and lists of the game as static members of OrlDefine, which is
 * read without an instance. Two small types stand beside it: GetLocalNotiInfo turns a
 * LocalNotiType into texts and a schedule, and TitleDataDefine::FromJson turns the backend's text
 * into a struct or none. Constants with similar names or equal values are separate: none is
 * computed from another, so a change to one leaves the rest as they are.
 */
#pragma once
// The game's design constants, the built-in fallbacks of the remote-configuration keys, the service
// areas of the restaurant and the foot massage, the offered languages and the outside links.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/data/EnumInfo.h"

namespace Orl {

// The names carry meaning: GetLocalNotiInfo uses the name as the key of the title and adds Desc
// for the body, so txtPushLunch reads txtPushLunch and txtPushLunchDesc. A new kind also needs a
// case there to get a schedule; like None, a kind without one comes back with -1 for both hour and
// delay.
enum class LocalNotiType : int {
    None = 0,
    txtPushComeback2D = 10,
    txtPushComeback7D = 20,
    txtPushNewDay = 30,
    txtPushLunch = 40,
    txtPushNight = 50
};

}  // namespace Orl

// Written outside the namespace, hence the full names. The strings serve as text keys of the
// pushes, so a changed spelling must be matched in the localised texts.
MOORVALE_ENUM_INFO(Orl::LocalNotiType, "LocalNotiType",
                   std::pair{Orl::LocalNotiType::None, std::string_view("None")},
                   std::pair{Orl::LocalNotiType::txtPushComeback2D, std::string_view("txtPushComeback2D")},
                   std::pair{Orl::LocalNotiType::txtPushComeback7D, std::string_view("txtPushComeback7D")},
                   std::pair{Orl::LocalNotiType::txtPushNewDay, std::string_view("txtPushNewDay")},
                   std::pair{Orl::LocalNotiType::txtPushLunch, std::string_view("txtPushLunch")},
                   std::pair{Orl::LocalNotiType::txtPushNight, std::string_view("txtPushNight")});

namespace Orl {

// The backend's title-data entry "Define".
struct TitleDataDefine {
    // An empty field stands for three cases that cannot be told apart afterwards: the member was
    // absent, null or an empty text. A new field also needs a row in the member table of FromJson,
    // or it stays empty.
    std::string DailyRetweetURL;
    std::string DailyReplyURL;
    std::string DailyQuoteURL;
    std::string RankNoticeURL;
    std::string RankNoticeText;

    // Reads the entry's JSON text: missing members stay empty; none when it is not a JSON object
    // or a member is not a text.
    static std::optional<TitleDataDefine> FromJson(std::string_view text);
};

// The numbers and string_views are constexpr and can be used in constant expressions. The
// std::string and std::vector members are inline const instead: they are built at run time during
// start-up, and the source files that include this header share one object of each.
class OrlDefine {
public:
    // Texts.
    static constexpr std::string_view FormatDateTime = "yyyy/MM/dd HH:mm:ss";
    static constexpr std::string_view SceneName = "Moorvale";
    // Android identifies a notification channel by its id: a changed id makes a second channel,
    // while the name and description can change under the same id.
    static constexpr std::string_view LocalNotiChannelId = "OrlNotiChannelId";
    static constexpr std::string_view LocalNotiChannelName = "Orl Channel";
    static constexpr std::string_view LocalNotiChannelDesc = "Channel notification for Orl game";
    static constexpr std::string_view LiveOpsMasterLeaderboardName = "LiveOpsMasterLeaderboard";
    static constexpr std::string_view LiveOpsLeaderboardName = "LiveOpsLeaderboard";
    // A path ending in an underscore is a prefix that needs a suffix to name a resource. Convert
    // it to std::string before appending, because C++17 and C++20 have no operator+ for a
    // std::string and a string_view.
    static constexpr std::string_view IconPetPath = "Sprites/IconPet/Icon_Pet_";
    static constexpr std::string_view IconSkinPath = "Sprites/IconSkin/Icon_Skin_";
    static constexpr std::string_view IconUIPath = "Sprites/IconUI/Icon_UI_";
    static constexpr std::string_view IconMountPath = "Sprites/IconMount/Icon_Mount_";
    static constexpr std::string_view IconBadgePath = "Sprites/IconLiveOps/Icon_Badge_";
    static constexpr std::string_view IconLeaderboardPrizePath =
        "Sprites/IconLiveOps/Icon_Leaderboard_Prize_";
    static constexpr std::string_view IconRoomUpgradePath = "Sprites/IconRoomUpgrade/Icon_Room_";
    static constexpr std::string_view MoorvaleJsonPath = "Json/Moorvale";
    static constexpr std::string_view MoorvalePlacesPrefabPath = "Prefab/Moorvale";
    static constexpr std::string_view PetPrefabPath = "Prefab/PetModel/Prefab_Pet_";
    static constexpr std::string_view LiveOpsConfigPath = "LiveOps/Config_LiveOps_";
    static constexpr std::string_view JOYSTICK_SETTING_KEY = "Joystick_Setting_Key";
    static constexpr std::string_view PlayerKey = "Player";
    static constexpr std::string_view RandomCustomIdKey = "RandomCustomId";
    static constexpr std::string_view EUConsentKey = "EU_Consent_Key";
    static constexpr std::string_view SEIMailPrefix = "BriskoMoorvale_";

    // Unlocks and thresholds.
    static constexpr int ProgressUnlockSkillTree = 24;
    static constexpr int ProgressUnlockDailyAttendance = 24;
    static constexpr int LevelUnlockCompass = 3;
    // The same 36 as the remote fallback Quest_Unlock further down, but not tied to it; check both
    // when moving the unlock.
    static constexpr int ProgressUnlockDailyQuest = 36;
    static constexpr int AreaUnlockMoorvaleFund = 2;
    static constexpr int PanToUnlockRoomStopAt = 2;
    static constexpr int WorldMapRoomUnlock = 7;
    static constexpr int ProgressShowOffer = 27;
    static constexpr int DailyShopOfferUnlock = 999;
    static constexpr int BonusCashRwUnlockProgress = 12;
    static constexpr int BuffCarryUnlockProgress = 33;
    static constexpr int BuffSpeedStaffUnlockProgress = 33;
    static constexpr int CustomerRequestRoomUnlock = 3;
    static constexpr int VIPUnlockWithArea = 2;
    static constexpr int ClientSleepUnlockProgress = 999;
    static constexpr int StaffSleepUnlockProgress = 999;
    static constexpr int PassUnlockProgress = 3;
    static constexpr int LiveOpsUnlockProgress = 63;
    static constexpr int RefillToiletRwUnlockCondition_ToiletPlaceId = 1;
    static constexpr int RefillSaunaRwUnlockConditionW2_SaunaPlaceId = 4;

    // Economy.
    static constexpr float DollarsToQuorConversionRate = 0.001f;
    static constexpr int MaxCashShopValue = 4500;
    static constexpr int GemSkipAdsAmount = 3;
    static constexpr int GemUnlockAmount = 3;
    static constexpr int CloverRewardLevelUpBase = 3;
    static constexpr int CashRewardBase = 150;
    static constexpr int LevelUpBonusMultiplier = 2;
    static constexpr int LevelUpCashAdditive = 100;
    static constexpr int RwAdsCashAdditive = 50;
    static constexpr int CustomerRequestBaseCash = 50;
    static constexpr int CustomerRequestCashMultiplier = 5;
    static constexpr int DollarsPerCash = 3;
    static constexpr int DollarsPerCashInRoom = 1;
    static constexpr int MaxCashCountInRoom = 50;
    static constexpr int OptionsPerRoomUpgrade = 3;
    // 100000000 is exact as a float (390625 * 256), but a float keeps 24 significant bits, so
    // neighbouring values near 1e8 lie 8 apart. Convert to double before multiplying where smaller
    // steps matter.
    static constexpr float VyPointsDecimal = 1e8f;

    // Intervals and durations.
    static constexpr float TickInterval = 0.2f;
    static constexpr float PanCamInterval = 2;
    // The types in this group carry no unit, and the names that state one differ: SkipAdsDays is
    // in days, VIPWaitWatchAdsSecond in seconds. Check how a value is used before comparing it
    // with another or changing it.
    static constexpr int DailyQuestRefreshInterval = 24;
    static constexpr int RateUsRefreshInterval = 24;
    static constexpr int ShopRefreshInterval = 3;
    static constexpr int NoAdsSaleDuration = 8;
    static constexpr int PremiumPackSaleDuration = 4;
    // 100 years of 365 days. In seconds that is 36500 * 86400 = 3153600000, above the 2147483647 a
    // 32-bit int can hold, so widen to 64 bits before converting.
    static constexpr int SkipAdsDays = 36500;
    static constexpr int BonusCashRwShowInterval = 30;
    static constexpr int BonusCashRwTeleInterval = 5;
    static constexpr int RefillToiletRwUnlockConditionInterval = 5;
    static constexpr int RefillToiletRwShowInterval = 15;
    static constexpr int RefillToiletRwTeleInterval = 5;
    static constexpr int IntervalAfterPurchasedReception = 10;
    static constexpr float CustomerRequestInterval = 180;
    static constexpr int DailyAttendanceTimeOffset = 2;
    static constexpr int VIPWaitWatchAdsSecond = 180;
    static constexpr int LiveOpsOfferDuration = 8;
    static constexpr float BGMFadeInDuration = 2;
    static constexpr int SFXMeowInterval = 10;
    static constexpr int NumberSFXMeow = 5;
    static constexpr float ButtonShowDelay = 1.5f;
    static constexpr float ConfigTimeWakeUnitUp = 2;
    static constexpr float PetFollowPlayerTime = 120;
    static constexpr int BugRespawnInterval = 10;

    // Buffs.
    static constexpr float BuffSpeedPlayer = 1.5f;
    static constexpr int BuffSpeedIntervalAds = 180;
    static constexpr int BuffSpeedIntervalGem = 600;
    static constexpr int BuffSpeedTeleInterval = 5;
    static constexpr int BuffSpeedGemSkipAdsAmount = 6;
    static constexpr int BuffCarryMultiplierAds = 2;
    static constexpr int BuffCarryMultiplierGem = 3;
    static constexpr int BuffCarryInterval = 300;
    static constexpr int BuffCarryTeleInterval = 5;
    static constexpr int BuffCarryGemSkipAdsAmount = 3;
    static constexpr float BuffSpeedStaffMultiplier = 2;
    // This and the next three repeat the player's speed-buff numbers (180, 600, 5 and 6) as
    // constants of their own, so tuning one buff does not move the other.
    static constexpr int BuffSpeedStaffIntervalAds = 180;
    static constexpr int BuffSpeedStaffIntervalGem = 600;
    static constexpr int BuffSpeedStaffTeleInterval = 5;
    static constexpr int BuffSpeedStaffGemSkipAdsAmount = 6;
    static constexpr float PetBuffSpeedPercent = 1.8f;

    // Fly-up stars, cash and carried items.
    static constexpr float StarFlyUpIntroDuration = 0.5f;
    static constexpr float StarFlyUpMoveDuration = 0.6f;
    static constexpr float StarFlyUpScaleDurationKoef = 0.5f;
    static constexpr float StarFlyUpCompleteScale = 1.8f;
    static constexpr float StarFlyUpMaxScale = 3;
    static constexpr float StarFlyUpDelay = 0.1f;
    static constexpr float StarFlyUpSpriteRadius = 0.3f;
    static constexpr int CashSpendMinTick = 3;
    static constexpr float HeightAbovePlayer = 1;
    static constexpr float CashFlyToRemoveRate = 0.2f;
    static constexpr float CashFlyToPosTime = 0.55f;
    static constexpr float CashFlyToUnlockAngleRange = 60;
    static constexpr float CashBlowUpTime = 0.4f;
    static constexpr float CashHangTime = 0.05f;
    static constexpr float CashFlyToPlayerTime = 0.4f;
    static constexpr float CashFlyToPlayerSpinSpeed = 360;
    static constexpr float CashBlowUpDiameter = 1;
    static constexpr float CashBlowUpHeight = 3;
    static constexpr float CashAutoCollectFlyRadius = 15;
    static constexpr float CashPlayAnimRadius = 7;
    static constexpr int AmountCashFlyPerCycle = 3;
    static constexpr int CashFlyToPlayerCycleCount = 5;
    static constexpr int CashFlyForce = 3000;
    static constexpr float CashFlyTime = 1.5f;
    static constexpr int CashFlyTorque = 1000;
    static constexpr float CashSizeX = 0.55f;
    static constexpr float CashSizeY = 0.15f;
    static constexpr float CashSizeZ = 0.55f;
    static constexpr int CashPackCountX = 3;
    static constexpr int CashFloorCapY = 10;
    static constexpr int CashPackCountZ = 2;
    static constexpr float InventoryHeight = 0.4f;
    static constexpr float InventoryFlyRate = 0.5f;
    static constexpr float InventoryFlyTime = 0.3f;
    static constexpr float InventoryLerpSpeed = 50;
    static constexpr float InventoryGrabInterval = 0.5f;
    static constexpr int MaxPetInventory = 1;

    // Camera.
    static constexpr float CameraFOV = 70;
    static constexpr float CameraZFarLimit = 18;
    static constexpr float CameraXFarLimit = 16;

    // Guests, staff, attendance and pass.
    static constexpr int DailyAttendanceMilestoneMax = 30;
    static constexpr int VIPDropCountPerTrip = 30;
    static constexpr int RestaurantFoodItemPerTable = 4;
    static constexpr int ClientSleepChance = 0;
    static constexpr int StaffSleepChance = 0;
    static constexpr int PassUpgradeNormalProgress = 4;
    static constexpr int PassUpgradeAdsProgress = 6;

    // Live event.
    static constexpr int ChemicalsAddedPerUnlock = 5;
    static constexpr int ChemicalsAddedPerArea = 9;
    static constexpr int ChemicalsAddedPerBonus = 10;
    static constexpr int ChemicalsAddedPerLevelUp = 20;
    // Sets what the amounts above are worth: at 20 per poison, one level-up (20), two bonuses (10
    // each) or four unlocks (5 each) make exactly one, while an area's 9 leaves a remainder.
    // Changing it shifts all of these together.
    static constexpr int ChemicalPerPoison = 20;
    static constexpr int PoisonBonusFromAds = 3;
    static constexpr float BugCatchingRadius = 3;
    static constexpr float BugCatchingDuration = 3.5f;
    static constexpr float BugFlySpeed = 3;
    static constexpr float BugReachDestinationDistance = 0.5f;
    static constexpr int BugLongestMove = 4;

    // Service areas.
    static inline const std::vector<int> RestaurantServicesArea{1, 2, 3, 7, 9};
    // Shares no number with RestaurantServicesArea, and together the two lists cover 1 to 10 once
    // each. Keep them disjoint when adding an area; 11, for example, belongs to neither until it
    // is listed.
    static inline const std::vector<int> FishFootMassageServicesArea{4, 5, 6, 8, 10};

    // Outside links: settings of the build, placeholders until the publisher's addresses are set.
    static inline const std::string TermsOfUseURL = "https://moorvale.example/terms";
    // A web page: the system opener takes https addresses only.
    static inline const std::string SupportWebsiteURL = "https://moorvale.example/support";
    static inline const std::string AndroidStoreURL = "market://details?id=com.moorvale.game";
    static inline const std::string IOSStoreURL = "https://apps.example/moorvale";
    static inline const std::string WebsiteURL = "https://moorvale.example";
    static inline const std::string XURL = "https://x.com/intent/follow?screen_name=moorvale";
    static inline const std::string XSEIURL = "https://x.com/intent/follow?screen_name=SeiNetwork";
    static inline const std::string DiscordURL = "https://discord.example/moorvale";
    static inline const std::string WhitepaperURL = "https://docs.moorvale.example";

    // Remote-configuration fallbacks.
    static constexpr int Progress_Show_Inter_Ads = 12;
    // The values of this group apply until the fetched ones are active, and for the whole run when
    // the fetch fails, so the game has to be playable with them as they stand.
    static constexpr int Progress_Show_AFK_Ads = 12;
    static constexpr int Unlock_Pubscale_Game_View = 12;
    static constexpr int Unlock_Pubscale_Room_Upgrade = 0;
    static constexpr int Unlock_Pubscale_Level_Up = 0;
    static constexpr int Time_Show_Inter_Ads = 90;
    static constexpr int Max_Time_Show_Inter_Ads = 150;
    static constexpr int Time_Reduce_Inter_Ads = 2;
    static constexpr int Rate_Unlock = 15;
    static constexpr int Rate_Reshow1 = 45;
    static constexpr int Rate_Reshow2 = 75;
    static constexpr int Quest_Unlock = 36;
    static constexpr int Quest_Unlock_Progress = 66;
    static constexpr int Vip_Unlock = 33;
    static constexpr int AFK_Time = 60;
    static constexpr int Countdown_Inter_Ads = 3;
    static constexpr int Banner_Unlock = 0;
    static constexpr int VIP_Interval = 300;
    static constexpr float Character_Movespd = 5;
    static constexpr float Client_Movespd = 2;
    static constexpr float VIP_Movespd = 2;
    static constexpr int Bonus_Cash = 3;
    static constexpr int Entrance_Fee = 1;
    static constexpr int Stay_Fee = 1;
    static constexpr int Unlock_Collect_All_Coin_Button = 999;
    static constexpr int Interval_Collect_All_Coin_Button = 60;
    static constexpr float Vip_Amount = 1.25f;
    // The two adjacent literals are joined into one JSON array, so the first must end with the
    // comma between its last entry and the next. The ids alternate between two runs: 28, 32, 29,
    // 33, 30, 34, 31. The compiler does not check the JSON; a typing slip shows only when the text
    // is parsed.
    static inline const std::string Offer_Loop =
        R"([{"id":28,"duration":8},{"id":32,"duration":8},{"id":29,"duration":8},{"id":33,"duration":8},)"
        R"({"id":30,"duration":8},{"id":34,"duration":8},{"id":31,"duration":8}])";
    // The last reward is 1.15, so rewards have to be read as floating-point numbers; converting to
    // int would turn it into 1.
    static inline const std::string Daily_Shop_Offer =
        R"([{"id":3,"count":2,"reward":3},{"id":2,"count":2,"reward":2},{"id":1,"count":2,"reward":1.15}])";
    // Here the ids are texts, unlike the numeric ids of the two lists above, so the entries need a
    // different reader.
    static inline const std::string Rewards_Inter_Ads =
        R"([{"id":"coin","amount":200},{"id":"clover","amount":1},{"id":"spd","amount":30}])";
    // Differs from PassUnlockProgress above, which is 3; the two are not interchangeable.
    static constexpr int Pass_Unlock = 36;
    static constexpr int Pass_Duration = 7;
    static constexpr int Pass_Off_Interval = 0;
    static constexpr int Unlock_SEI = 9;
    static constexpr int Unlock_OfferWall = 999;

    // The codes mix plain languages with language-region forms, so an exact comparison finds fr-FR
    // but not fr, and en but not en-US. Bring a system language code into the listed form before
    // searching. Chinese has two entries because its simplified and traditional texts differ.
    static inline const std::vector<std::string> LstAllowedLanguages{
        "en", "vi", "th", "id", "ko", "ja", "zh-CN", "zh-TW", "es", "pt", "fr-FR", "it", "de"};

    // (title, body, hour of a daily push or -1, delay in seconds of a one-off push or -1).
    static std::tuple<std::string, std::string, int, int> GetLocalNotiInfo(LocalNotiType type);
};

}  // namespace Orl
