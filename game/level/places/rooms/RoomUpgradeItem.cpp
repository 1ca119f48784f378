/*
 * Shows one option of the decor choice for a room's next level and handles its click. SetItemData
 * fills in the bonus, the pass points and the picture; a click then goes the free, ad or gem way
 * according to _payment. All three ways first claim the view's single choice with TryTake, so two
 * options can't run at once, then confirm through the view's OnOptionClick or, if the ad or the
 * gems fail, give the claim back with ReleaseChoice.
 */
#include "game/level/places/rooms/RoomUpgradeItem.h"

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/UIRoomUpgradeView.h"
#include "game/services/AdsManager.h"
#include "game/shop/UIShopPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Game::Level {

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

REGISTER_COMPONENT(RoomUpgradeItem);

namespace {
// Callers have to test the result for null, while Level itself must already be set.
Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}
// CoinBonusText returns a reference, so its fallback has to be a string that outlives the call.
const std::string kEmpty;
}  // namespace

void RoomUpgradeItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_viewRoomUpgrade", _viewRoomUpgrade)
        .Field("_imgIcon", _imgIcon)
        .Field("_txtCoinBonus", _txtCoinBonus)
        .Field("_objPassProgress", _objPassProgress)
        .Field("_txtPassAddProgress", _txtPassAddProgress)
        .Field("_idx", _idx)
        .Field("_btnChoose", _btnChoose)
        .Field("_btnPreview", _btnPreview)
        .Enum("_payment", _payment, {{"Free", Payment::Free}, {"Ads", Payment::Ads}, {"Gem", Payment::Gem}});
}

void RoomUpgradeItem::Awake() {
    // A second Awake would add the listeners again, and one click would then run its action twice.
    if (_bound) return;
    _bound = true;
    // The listeners hold a handle and not a bare pointer, so a click that comes after the item is
    // gone finds null and does nothing.
    Platform::Handle<RoomUpgradeItem> self(this);
    if (auto* b = _btnChoose.Get())
        b->onClick.AddListener([self] {
            if (auto* item = self.Get()) item->OnChooseClick();
        });
    if (auto* b = _btnPreview.Get())
        b->onClick.AddListener([self] {
            if (auto* item = self.Get()) item->OnOptionPreview();
        });
}

const std::string& RoomUpgradeItem::CoinBonusText() const {
    auto* t = _txtCoinBonus.Get();
    return t ? t->text() : kEmpty;
}

bool RoomUpgradeItem::PassProgressShown() const {
    auto* o = _objPassProgress.Get();
    return o && o->activeSelf();
}

void RoomUpgradeItem::SetItemData(int index, RoomController* room) {
    _idx = index;
    _controller = room;
    // Without a room or its data the new index and room are kept, but texts, picture and
    // visibility stay as they were.
    if (!room || !room->Room()) return;
    const auto& levels = room->Room()->Config().Lvls;
    const int next = room->Model.Lvl + 1;
    if (auto* t = _txtCoinBonus.Get(); t && !levels.empty()) {
        // The next level is clamped to the table: with 4 entries and a room at level 3, next is 4
        // and the last entry, 3, is used.
        const auto& entry =
            levels[static_cast<size_t>(std::clamp(next, 0, static_cast<int>(levels.size()) - 1))];
        const int fee = index == 2 ? entry.EntranceFeeAds : entry.EntranceFee;
        const int base = levels.front().EntranceFee;
        // The bonus is the fee as a whole multiple of the first level's fee, rounded down: a fee
        // of 35 over a base of 10 shows "x3". A base of 0 shows "x0" instead of dividing by zero.
        t->SetText("x" + std::to_string(base > 0 ? fee / base : 0));
    }
    if (auto* o = _objPassProgress.Get()) o->SetActive(room->IsPassActive);
    // The click methods pass the same figures, 4 and 6, to AddPassProgress, so a change here needs
    // one there too.
    if (auto* t = _txtPassAddProgress.Get()) t->SetText("+" + std::to_string(index == 2 ? 6 : 4));
    if (auto* image = _imgIcon.Get()) {
        // Three looks per level, numbered from 1, with 0 for a level below 0. At level 0 the
        // indexes 0 to 2 give 1 to 3; at level 1, index 2 gives 2 + 3 + 1 = 6, which in hotel 1
        // loads "Icon_Room_6_1".
        const int look = room->Model.Lvl < 0 ? 0 : index + 3 * room->Model.Lvl + 1;
        const int world = LevelManager() && LevelManager()->Model ? LevelManager()->Model->Hotel : 1;
        const std::string path =
            "Sprites/IconRoomUpgrade/Icon_Room_" + std::to_string(look) + "_" + std::to_string(world);
        std::shared_ptr<const Platform::UI::Sprite> sprite;
        if (Platform::Resources::IsSafeResourcePath(path))
            sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(path));
        // Without its picture the option keeps its own colour block in the template.
        if (sprite) image->SetSprite(sprite);
    }
    Platform::Async::Forget(RefreshItem());
}

// Hides the item and shows it again after a short delay. Each call takes a new number: if a second
// refresh starts during the wait, the first wakes with 1, finds the counter at 2 and stops,
// leaving the second to show the item. The handle covers an item destroyed in the meantime.
Platform::Async::Task<void> RoomUpgradeItem::RefreshItem() {
    const int refresh = ++_refreshes;
    Platform::Handle<RoomUpgradeItem> self(this);
    gameObject()->SetActive(false);
    co_await Platform::Async::Delay(200);
    auto* item = self.Get();
    // A later refresh, or the view hiding the item for another option, decides instead.
    if (!item || item->_refreshes != refresh) co_return;
    item->gameObject()->SetActive(true);
}

void RoomUpgradeItem::OnChooseClick() {
    switch (_payment) {
        case Payment::Free:
            OnOptionClick();
            break;
        case Payment::Ads:
            OnAdsOptionClick();
            break;
        case Payment::Gem:
            OnGemOptionClick();
            break;
    }
}

// A preview doesn't claim the choice, so the player can look at options before deciding.
void RoomUpgradeItem::OnOptionPreview() {
    if (auto* view = _viewRoomUpgrade.Get()) view->OnOptionPreview(_idx);
}

void RoomUpgradeItem::OnOptionClick() {
    auto* view = _viewRoomUpgrade.Get();
    if (!view || !view->TryTake()) return;
    view->OnOptionClick(_idx);
    view->AddPassProgress(4);
}

void RoomUpgradeItem::OnAdsOptionClick() {
    auto* view = _viewRoomUpgrade.Get();
    // The claim is held for as long as the ad runs, which keeps the other options from being taken
    // meanwhile. Each way out that gives no reward has to release it.
    if (!view || !view->TryTake()) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    if (!ads || !ads->HasAdsRewardedVideo(Game::Services::AdsType::Decor_Option)) {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtAdsUnavailable", LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        view->ReleaseChoice();
        return;
    }
    // The ad ends much later than this method, so the callbacks carry a handle to the view and
    // copies of the room and index, and never touch the item. The room pointer is just compared,
    // not followed.
    Platform::Handle<UIRoomUpgradeView> viewHandle(view);
    RoomController* room = view->Room();
    const int idx = _idx;
    ads->WatchRewardedVideo(
        Game::Services::AdsType::Decor_Option,
        [viewHandle, room, idx] {
            auto* v = viewHandle.Get();
            // A reward for a room that is no longer on show changes nothing.
            if (!v || !v->Room() || v->Room() != room || !v->Clicked()) return;
            v->OnOptionClick(idx);
            v->AddPassProgress(6);
        },
        [viewHandle, room] {
            // Closed without its reward, or it could not show: the choice is free again.
            auto* v = viewHandle.Get();
            // Releases the claim only if the view still shows the same room with its choice taken;
            // otherwise the claim belongs to something else.
            if (!v || v->Room() != room || !v->Clicked()) return;
            Game::Log::Info(
                "[RoomUpgradeItem] the decor ad ended without its reward; the options are open again");
            v->ReleaseChoice();
        });
}

void RoomUpgradeItem::OnGemOptionClick() {
    auto* view = _viewRoomUpgrade.Get();
    if (!view || !view->TryTake()) return;
    auto* gm = LevelManager();
    const Orl::OrlItem price(Orl::OrlItemType::Gem, UIRoomUpgradeView::GemPrice);
    // The balance is checked before the option is applied and the gems are taken last. A missing
    // game manager counts as too few gems and leads to the same alert and shop.
    if (gm && gm->IsEnoughResource(price)) {
        view->OnOptionClick(_idx);
        view->AddPassProgress(6);
        gm->SubtractAResource(price, Orl::ResourceSink::SkipAdsRoomOption, Orl::ResourceCategory::Boost);
        return;
    }
    Dask::UI::UIManager::ShowAlertMessage(
        TextLocalizer::GetString("txtNotEnoughCurrency", LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
    // The shop opens on its gem section where the shop exists.
    auto shop = std::make_shared<Game::Shop::UIShopPopup::Param>();
    shop->openShopItem = Game::Shop::ShopItem::Gem;
    Dask::UI::UIManager::ShowPopup("Shop", shop);
    // Nothing was bought, so the options open again and the player can retry after a visit to the
    // shop.
    view->ReleaseChoice();
}

}  // namespace Game::Level
