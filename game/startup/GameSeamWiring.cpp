#include "game/startup/GameSeamWiring.h"

#include <memory>

#include "game/account/HostFunctionRecords.h"
#include "game/account/PlayerMailbox.h"
#include "game/core/config/ConfigDailyAttendance.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/ConfigRandom.h"
#include "game/core/config/ConfigRandomEngine.h"
#include "game/core/config/FirebaseRemoteSettings.h"
#include "game/core/level/LevelServices.h"
#include "game/core/model/GameModel.h"
#include "game/core/model/SystemUtcClock.h"
#include "game/core/util/ContentResourceLoader.h"
#include "game/core/util/LocalizationTexts.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/liveops/LiveOpsEventOffers.h"
#include "game/liveops/LiveOpsManagerStatus.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/progression/worldmap/WorldMapTravel.h"
#include "game/services/GameAnalyticsWorld.h"
#include "game/shop/ShopCashPrices.h"
#include "game/ui/AdsRewardPopupOpener.h"

namespace Game {

void WireGameSeams() {
    // What analytics reads of the running world.
    Brisko::Analytics::AnalyticsManager::World.Set(std::make_shared<Services::GameAnalyticsWorld>());
    // Texts, the calendar clock and the tables' draws.
    LevelServices::Texts.Set(std::make_shared<LocalizationTexts>());
    Domain::GameModel::Clock.Set(std::make_shared<Domain::SystemUtcClock>());
    Orl::Config::ConfigRandom::Source.Set(std::make_shared<Orl::Config::ConfigRandomEngine>());
    // The level's pick-ups and the VIP: remote settings, the live event's state and the reward
    // popup; the world map's travel.
    Level::BonusRules::RemoteSettings.Set(std::make_shared<Brisko::Analytics::FirebaseRemoteSettings>());
    Level::BonusRules::LiveEvent.Set(std::make_shared<LiveOps::LiveOpsManagerStatus>());
    Level::BonusController::Popup.Set(std::make_shared<UI::AdsRewardPopupOpener>());
    Level::VIPController::RewardPopup.Set(std::make_shared<UI::AdsRewardPopupOpener>());
    Progression::UIWorldMapPopup::Travel.Set(std::make_shared<Progression::WorldMapTravel>());
    // The shop's cash prices for the attendance formulas.
    Orl::Config::AttendanceCashBase::ShopPrices.Set(std::make_shared<Shop::ShopCashPrices>());
    // Assets by resource path come from the content folder; the live event offers its shop deals.
    Orl::OrlUtil::Resources.Set(std::make_shared<Orl::ContentResourceLoader>());
    Orl::Config::ConfigManager::LiveEvents.Set(std::make_shared<LiveOps::LiveOpsEventOffers>());
    // The mail the mail web functions' answers update on the device.
    Orl::AzureAPI::MailDeleteResponse::Mailbox.Set(std::make_shared<Orl::AzureAPI::PlayerMailbox>());
}

}  // namespace Game
