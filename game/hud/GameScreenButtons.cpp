/*
 * Turns a button's handler name into an action: InvokeHandler looks the name up in a table and
 * calls the member it finds, which opens a popup, pans the camera, or passes the tap to the
 * screen's refills, guides, pet or developer hook. The only member is the reference to the screen,
 * so the handlers ask for the manager, the camera and the shop and live-ops services afresh at
 * each tap. Work that finishes after the tap, such as a popup closing, keeps a Handle to the
 * screen and checks it again before use.
 */
#include "game/hud/GameScreenButtons.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/FeatureUnlock.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/places/bonus/BonusViewType.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/progression/UIDailyQuestPopup.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIEndlessOfferPopup.h"
#include "game/shop/UIFundPackPopup.h"
#include "game/shop/UIFundPopup.h"
#include "game/shop/UILiveOpOfferPopup.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"

namespace Game::UI {

void GameScreenButtons::OnClickSkillTree() {
    UIGameView::OpenPopup("SkillTree");
}
namespace {
// Both shop buttons go through here and differ only in the section passed on in the popup's
// parameter. No tutorial stage is set, unlike in the guided tap of
// GameScreenGuides::UnlockDailyShopOfferGuide.
void OpenShopAt(Game::Shop::ShopItem section) {
    auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
    param->openShopItem = section;
    UIGameView::OpenPopup("Shop", param);
}
}  // namespace

void GameScreenButtons::OnClickShop() {
    OpenShopAt(Game::Shop::ShopItem::Free);
}
void GameScreenButtons::OnClickShopLiveOps() {
    OpenShopAt(Game::Shop::ShopItem::Poison);
}
void GameScreenButtons::OnClickDailyQuest() {
    UIGameView::OpenPopup("DailyQuest", std::make_shared<Game::Progression::UIDailyQuestPopup::Param>());
}
void GameScreenButtons::OnClickDailyAttendance() {
    UIGameView::OpenPopup("DailyAttendancePopup");
}
void GameScreenButtons::OnClickOpenSEIWallet() {
    UIGameView::OpenPopup("SEIWalletTask");
}
namespace {
// The pass popup comes with the season pass; when it hides, the button shows the stored points again.
Platform::Async::Task<void> ShowPassThenProgress(Platform::Handle<UIGameView> self) {
    // The coroutine is suspended while the popup is open, and the screen may be gone when it
    // resumes. The view is therefore taken from the Handle only after this wait; a pointer taken
    // before it could dangle.
    co_await Dask::UI::UIManager::ShowPopupWaitToHide("MoorvalePass");
    auto* view = self.Get();
    if (!view) co_return;
    if (auto* gm = view->Manager(); gm && gm->Model)
        view->Pass().FireEffectsAddPassProgress(gm->Model->LoadPassProgress(), 0);
}
}  // namespace

void GameScreenButtons::OnClickPass() {
    // Forget lets the tap return at once while the coroutine waits for the popup; nothing here
    // sees its end.
    Platform::Async::Forget(ShowPassThenProgress(Platform::Handle<UIGameView>(&_screen)));
}
void GameScreenButtons::OnClickLiveOpsPopup() {
    UIGameView::OpenPopup("LiveOpsPopup");
}
void GameScreenButtons::OnClickMoorvaleFund() {
    // Without a manager, area 2 counts as locked, and FundOpens still decides from the world
    // state. A refusal is silent: no popup and no log line.
    const bool area2 = _screen.Manager() && _screen.Manager()->IsAreaUnlocked(2);
    if (FeatureUnlock::FundOpens(_screen.WorldState(), area2))
        UIGameView::OpenPopup("MoorvaleFund", std::make_shared<Game::Shop::UIFundPopup::Param>());
}
namespace {
// The no-ads and premium pack buttons share this, so neither picks an offer itself: the shop
// controller gets the tap, with a callback that toggles the offer button.
void ShowCurrentOffer() {
    // IsInstanceValid is asked before Instance, so a missing controller becomes a null and a log
    // line.
    auto* shop = Game::Shop::ShopIAPController::IsInstanceValid() ? Game::Shop::ShopIAPController::Instance()
                                                                  : nullptr;
    if (!shop) {
        Game::Log::Info("[UIGameView] No shop: the offer button opens nothing");
        return;
    }
    shop->OnClickOfferButton([] {
        // The offer controller is looked up when the callback runs, not captured at the tap, since
        // it may have come or gone by then.
        if (auto* offers = Game::Shop::OfferController::Instance()) offers->ToggleUIOfferButton();
    });
}
}  // namespace

void GameScreenButtons::OnClickNoAdsBtn() {
    ShowCurrentOffer();
}
void GameScreenButtons::OnClickPremiumPack() {
    ShowCurrentOffer();
}
// Without a level camera the tap does nothing; the compass pan below keeps to the same rule.
void GameScreenButtons::OnClickVIPBtn() {
    if (auto* camera = UIGameView::LevelCamera())
        camera->PanPreDefinedTarget(Game::Level::PreDefinedTargetName::VIP);
}
// This is also the tap of the guided compass unlock in GameScreenGuides, so a change here alters
// both.
void GameScreenButtons::StartCompassPan() {
    if (auto* camera = UIGameView::LevelCamera()) camera->PanCompass();
}
// Leaves the button as it is until the popup reports back. On success the callback starts the wait
// for the button's return and hides it; after a close without success the button stays and can be
// tapped again.
void GameScreenButtons::OnClickCollectAllCoins() {
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = Game::Level::BonusViewType::CollectAllCoins;
    // The callback runs when the popup closes, which may be after the screen is gone, so it holds
    // a Handle instead of this or the _screen reference.
    Platform::Handle<UIGameView> self(&_screen);
    param->OnCloseCallback = [self](bool isSuccess, bool) {
        auto* view = self.Get();
        if (!view || !isSuccess) return;
        // Starts the wait at its full length; when it runs out, GameScreenGuides::Step decides
        // whether the button comes back.
        view->Guides().ShowCollectAllCoin();
        view->ToggleUIElement(UIElement::CollectAllCoins, false);
    };
    UIGameView::OpenPopup("AdsRewards", param);
}
void GameScreenButtons::OnClickWakeAllClient() {
    // The bonus popup wakes them; its close has nothing left to do here.
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    // The coin, client and staff buttons open the same popup, so this value is what tells it which
    // bonus was asked for.
    param->BonusType = Game::Level::BonusViewType::WakeAllClient;
    UIGameView::OpenPopup("AdsRewards", param);
}
void GameScreenButtons::OnClickWakeAllStaff() {
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = Game::Level::BonusViewType::WakeAllStaff;
    UIGameView::OpenPopup("AdsRewards", param);
}
void GameScreenButtons::OnClickShowWorldMap() {
    UIGameView::OpenPopup("WorldMapPopup");
}
void GameScreenButtons::OnClickLiveOpOffer() {
    auto param = std::make_shared<Game::Shop::UILiveOpOfferPopup::Param>();
    param->PackId = Game::Shop::ShopItemId::LiveOpsOffer;
    param->OnClosedCallback = [] {};
    UIGameView::OpenPopup("LiveOpsOfferPopup", param);
}
// Opens the offer only if three checks pass: the live-ops manager exists, a window ends within the
// next day, and the stored progress has not reached the last configured node. The popup is given
// the end of the very window found here.
void GameScreenButtons::OnClickEndlessOffer() {
    using Game::LiveOps::LiveOpsManager;
    if (!LiveOpsManager::IsInstanceValid()) return;
    const auto* liveOps = LiveOpsManager::Instance();
    // The manager's stored server time is the reference, not the device clock. It and the window
    // ends are in seconds, as the 86400 for one day below requires.
    const int64_t now = liveOps->_serverTime;
    // The first window that ends within the next day.
    std::optional<int64_t> end;
    // Takes the first match in list order, not the nearest end. With now = 1000 and ends 900,
    // 90000, 50000 and 20000: 900 is past, 90000 is 89000 away and too far, 50000 is 49000 away
    // and is taken, and 20000 is not looked at. An end exactly 86400 away still counts; one equal
    // to now does not.
    for (int64_t e : liveOps->_endlessOfferEnd)
        if (e - now > 0 && e - now <= 86400) {
            end = e;
            break;
        }
    if (!end) {
        Game::Log::Info("[UIGameView] No endless-offer window ends within a day");
        return;
    }
    const auto& nodes = Orl::Config::ConfigManager::ConfigEndlessOffer;
    // With 10 configured nodes, a progress of 9 still opens the popup and 10 does not. An empty
    // config with progress 0 stops here too, since 0 >= 0. The cast keeps the comparison signed.
    if (liveOps->_endlessOfferProgress >= static_cast<int>(nodes.Records().size())) return;
    auto param = std::make_shared<Game::Shop::UIEndlessOfferPopup::Param>();
    param->EndTime = *end;
    UIGameView::OpenPopup("EndlessOfferPopup", param);
}
void GameScreenButtons::OnClickFundSale() {
    Game::Shop::UIFundPackPopup::Open(Game::Shop::MoorvaleFundController::GetHotel());
}

void GameScreenButtons::OnClickHotels() {
    UIGameView::OpenPopup("WorldMapPopup");
}
void GameScreenButtons::OnClickDeveloper() {
    // The hook is optional; while none is set the tap is ignored.
    if (_screen.onDeveloperButton) _screen.onDeveloperButton();
}
void GameScreenButtons::OnClickRefillToiletPaper() {
    // The three refill handlers differ only in the bonus type; the screen's refill object does the
    // rest.
    _screen.Refills().OnClickRefillBonus(Game::Level::BonusViewType::RefillToilet);
}
void GameScreenButtons::OnClickRefillSaunaCoal() {
    _screen.Refills().OnClickRefillBonus(Game::Level::BonusViewType::RefillSauna);
}
void GameScreenButtons::OnClickRefillTeaRoom() {
    _screen.Refills().OnClickRefillBonus(Game::Level::BonusViewType::RefillTea);
}

void GameScreenButtons::OnClickRequest() {
    _screen.Guides().StartRequestPan();
}
// Takes an int, so the header needs no declaration of the pet enum: callers cast a PetActionModes
// value to int and it is cast back below. The number is not range-checked, so pass only values of
// that enum.
void GameScreenButtons::SetPetAction(int mode) {
    // A missing manager and a manager without a pet both give null here, and so end in the same
    // log line.
    auto* pet = _screen.Manager() ? _screen.Manager()->PetController : nullptr;
    if (!pet) {
        Game::Log::Info("[UIGameView] No pet is equipped");
        return;
    }
    pet->SetPetAction(static_cast<Game::Level::PetActionModes>(mode));
}
void GameScreenButtons::OnClickPetFollowPlayer() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::FollowPlayer));
}
void GameScreenButtons::OnClickPetCollectCoins() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::CollectCoins));
}
void GameScreenButtons::OnClickPetServeVIPRequest() {
    SetPetAction(static_cast<int>(Game::Level::PetActionModes::ServeRequestVIP));
}

// The result says only that the name is known: a button whose action found nothing to do, or whose
// buff panel is missing, still returns true.
bool GameScreenButtons::InvokeHandler(const std::string& handler) {
    // Built once, at the first call, and reused after that. The lookup is exact, case included, so
    // a row's text must equal the name the template binds, and a new button needs its own row
    // here.
    static const std::map<std::string, void (GameScreenButtons::*)()> handlers = {
        {"OnClickSkillTree", &GameScreenButtons::OnClickSkillTree},
        {"OnClickShop", &GameScreenButtons::OnClickShop},
        {"OnClickShopLiveOps", &GameScreenButtons::OnClickShopLiveOps},
        {"OnClickDailyQuest", &GameScreenButtons::OnClickDailyQuest},
        {"OnClickDailyAttendance", &GameScreenButtons::OnClickDailyAttendance},
        {"OnClickOpenSEIWallet", &GameScreenButtons::OnClickOpenSEIWallet},
        {"OnClickPass", &GameScreenButtons::OnClickPass},
        {"OnClickLiveOpsPopup", &GameScreenButtons::OnClickLiveOpsPopup},
        {"OnClickMoorvaleFund", &GameScreenButtons::OnClickMoorvaleFund},
        {"OnClickNoAdsBtn", &GameScreenButtons::OnClickNoAdsBtn},
        {"OnClickPremiumPack", &GameScreenButtons::OnClickPremiumPack},
        {"OnClickVIPBtn", &GameScreenButtons::OnClickVIPBtn},
        {"StartCompassPan", &GameScreenButtons::StartCompassPan},
        {"OnClickCollectAllCoins", &GameScreenButtons::OnClickCollectAllCoins},
        {"OnClickWakeAllClient", &GameScreenButtons::OnClickWakeAllClient},
        {"OnClickWakeAllStaff", &GameScreenButtons::OnClickWakeAllStaff},
        {"OnClickShowWorldMap", &GameScreenButtons::OnClickShowWorldMap},
        {"OnClickLiveOpOffer", &GameScreenButtons::OnClickLiveOpOffer},
        {"OnClickEndlessOffer", &GameScreenButtons::OnClickEndlessOffer},
        {"OnClickFundSale", &GameScreenButtons::OnClickFundSale},
        {"OnClickBuffGeneral", nullptr},
        {"OnClickHotels", &GameScreenButtons::OnClickHotels},
        {"OnClickDeveloper", &GameScreenButtons::OnClickDeveloper},
        {"OnClickRefillToiletPaper", &GameScreenButtons::OnClickRefillToiletPaper},
        {"OnClickRefillSaunaCoal", &GameScreenButtons::OnClickRefillSaunaCoal},
        {"OnClickRefillTeaRoom", &GameScreenButtons::OnClickRefillTeaRoom},
        {"OnClickRequest", &GameScreenButtons::OnClickRequest},
        {"OnClickPetFollowPlayer", &GameScreenButtons::OnClickPetFollowPlayer},
        {"OnClickPetCollectCoins", &GameScreenButtons::OnClickPetCollectCoins},
        {"OnClickPetServeVIPRequest", &GameScreenButtons::OnClickPetServeVIPRequest},
    };
    auto it = handlers.find(handler);
    if (it == handlers.end()) return false;
    // The null entry, OnClickBuffGeneral, has no method in this class: its tap goes to the buff
    // panel in the layout. Another null row would land on that same panel, so give new names a
    // member.
    if (it->second) {
        (this->*(it->second))();
    } else if (auto* layout = _screen.Layout(); layout && layout->_uiBuffGeneral.Get()) {
        layout->_uiBuffGeneral.Get()->OnClickButton();
    }
    return true;
}

}  // namespace Game::UI
