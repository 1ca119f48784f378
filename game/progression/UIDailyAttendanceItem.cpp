/*
 * Fills one day row from its reward record and hands those rewards over when the manager raises
 * its claim event. Setup keeps the record, rebuilds the item list and the icons together, sets the
 * look and ties ClaimReward to the manager. When the event fires, the row whose day matches the
 * manager's current day appends its list to the manager's. Doubling changes the row's list in
 * place, so it has to come after Setup and before the event; the next Setup rebuilds the list at
 * plain counts.
 */
#include "game/progression/UIDailyAttendanceItem.h"

#include "game/core/level/GameManager.h"
#include "game/states/GamePlayState.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendanceItem);

namespace {
void Show(const Platform::Handle<Platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
bool Shown(const Platform::Handle<Platform::GameObject>& object) {
    auto* o = object.Get();
    return o && o->activeSelf();
}
// An empty or refused path gives null instead of a load, and the caller then falls back to a tint.
std::shared_ptr<const Platform::UI::Sprite> Picture(const std::string& path) {
    if (path.empty() || !Platform::Resources::IsSafeResourcePath(path)) return nullptr;
    return Platform::UI::Sprite::Load(path);
}
}  // namespace

void UIDailyAttendanceItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_checkMark", _checkMark)
        .Field("_selected", _selected)
        .Field("_unselected", _unselected)
        .Field("_claimedStamp", _claimedStamp)
        .Field("_templateRewardItem", _templateRewardItem)
        .Field("_rewardItemContainer", _rewardItemContainer)
        .Field("_txtDay", _txtDay)
        .Field("_sprGem", _sprGem)
        .Field("_sprClover", _sprClover)
        .Field("_lstSprCoin", _lstSprCoin)
        .Field("_sprBuffSpeed", _sprBuffSpeed);
}

void UIDailyAttendanceItem::OnDestroy() {
    // The stored handle, not Find(), names the manager this row subscribed to, so the removal
    // reaches the right one even if another has taken its place.
    if (auto* manager = _subscribedTo.Get())
        manager->AttendanceClaimed() -= {this, &UIDailyAttendanceItem::ClaimReward};
}

void UIDailyAttendanceItem::Setup(DailyAttendanceManager::RewardRecord* record) {
    // The pointer is kept, not a copy of the record, so the record has to stay alive until the
    // next Setup or the end of the row.
    _itemRecord = record;
    _isX2 = false;
    _itemList.clear();
    // The icons go before the list is cleared, since the list holds the row's only handles to
    // them; otherwise old icons would stay beside the new ones.
    for (auto& icon : _rewardItemList)
        if (auto* i = icon.Get()) Platform::Object::Destroy(i->gameObject());
    _rewardItemList.clear();
    if (auto* t = _txtDay.Get(); t && record)
        t->SetText(Dask::Localization::TextLocalizer::GetString(
            "txtAttendanceDay", Dask::Localization::LocalizationCategory::NONE, record->Day));
    SetupRewardItems();
    SetupUI();
    auto* manager = DailyAttendanceManager::Find();
    // Setup runs at each showing and again after a claim, so it subscribes only when the manager
    // differs from the one already held. A repeated subscription could add the day's rewards more
    // than once.
    if (manager && _subscribedTo.Get() != manager) {
        if (auto* old = _subscribedTo.Get())
            old->AttendanceClaimed() -= {this, &UIDailyAttendanceItem::ClaimReward};
        manager->AttendanceClaimed() += {this, &UIDailyAttendanceItem::ClaimReward};
        _subscribedTo = Platform::Handle<DailyAttendanceManager>(manager);
    }
}

void UIDailyAttendanceItem::SetupRewardItems() {
    auto* templ = _templateRewardItem.Get();
    // The template serves only as a model and stays hidden; each copy is switched on by itself
    // below.
    if (templ) templ->gameObject()->SetActive(false);
    if (!_itemRecord) return;
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    const int world = gm && gm->Model ? gm->Model->Hotel : 1;
    auto add = [&](Orl::OrlItemType type, int count, const std::string& picture, Platform::Color tint) {
        // A reward of 0 gets neither an item nor an icon. The item is stored before the template
        // is checked, so a row without a template still grants its rewards.
        if (count <= 0) return;
        _itemList.emplace_back(type, count);
        if (!templ) return;
        auto* parent = _rewardItemContainer.Get()
                           ? static_cast<Platform::Transform*>(_rewardItemContainer.Get())
                           : templ->transform()->parent();
        auto* icon = ZoUtils::InstantiateObject(templ, parent);
        if (!icon) return;
        icon->gameObject()->SetActive(true);
        auto sprite = Picture(picture);
        // Without its picture an icon still tells the rewards apart by colour.
        if (!sprite) icon->Tint(tint);
        // The move leaves the local sprite empty, so the test for a missing picture has to come
        // before it.
        icon->SetUp(count, std::move(sprite));
        _rewardItemList.emplace_back(icon);
    };
    // Worlds count from 1 and the list from 0: world 2 reads entry 1. A world outside the list
    // gets no coin picture, and the cash icon is tinted instead.
    const std::string coin = world >= 1 && world <= static_cast<int>(_lstSprCoin.size())
                                 ? _lstSprCoin[static_cast<std::size_t>(world - 1)]
                                 : std::string();
    add(Orl::OrlItemType::Gem, _itemRecord->Gem, _sprGem, {0.62f, 0.36f, 0.9f, 1});
    add(Orl::OrlItemType::Cash, _itemRecord->GetCashAmount(), coin, {0.98f, 0.78f, 0.2f, 1});
    add(Orl::OrlItemType::Clover, _itemRecord->Token, _sprClover, {0.3f, 0.72f, 0.32f, 1});
    add(Orl::OrlItemType::Mount, _itemRecord->BuffSpd, _sprBuffSpeed, {0.3f, 0.6f, 0.95f, 1});
}

void UIDailyAttendanceItem::SetupUI() {
    // Starts from the look of a later day, which is also what stays without a manager or record.
    // With today at 3, days 1 and 2 get check mark and stamp, day 3 is selected until claimed, and
    // day 4 keeps this look.
    Show(_checkMark, false);
    Show(_claimedStamp, false);
    Show(_selected, false);
    Show(_unselected, true);
    auto* manager = DailyAttendanceManager::Find();
    if (!manager || !_itemRecord) return;
    const int today = manager->DailyAttendanceRewardDay();
    if (_itemRecord->Day < today) {
        Show(_checkMark, true);
        Show(_claimedStamp, true);
        Show(_unselected, false);
    } else if (_itemRecord->Day == today) {
        Show(_unselected, false);
        const bool claimed = manager->DailyAttendanceRewardClaimed();
        Show(_selected, !claimed);
        Show(_checkMark, claimed);
        Show(_claimedStamp, claimed);
    }
}

bool UIDailyAttendanceItem::IsClaimedLook() const {
    return Shown(_checkMark) && Shown(_claimedStamp);
}
bool UIDailyAttendanceItem::IsSelectedLook() const {
    return Shown(_selected);
}

void UIDailyAttendanceItem::OnClaimClickX2() {
    _isX2 = true;
    // Only the stored counts change, not the icons: 50 becomes 100. A second call with no Setup
    // between would make it 200, so call it once per claim.
    for (auto& item : _itemList) item.Count *= 2;
}

void UIDailyAttendanceItem::ClaimReward(DailyAttendanceManager* sender) {
    // Every subscribed row hears the event, so this day check is what keeps the other days'
    // rewards out of the claim.
    if (!sender || !_itemRecord || _itemRecord->Day != sender->DailyAttendanceRewardDay()) return;
    auto& list = sender->ItemList();
    list.insert(list.end(), _itemList.begin(), _itemList.end());
}

}  // namespace Game::Progression
