/*
 * Keeps the level's registry of places, staff and spots, answers searches over them, rolls guest
 * decisions and moves currency in and out of the saved model. Searches typically walk a list in
 * order and return the first match, so list order settles ties. Lookups by area use maps that
 * RebuildCaches refills when the dirty flag is set. Cash, gem and clover changes follow one
 * sequence: change the balance, save, mark the model changed, report to analytics. The
 * LevelServices entries must be in place before methods that use them run.
 */
#include "game/core/level/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <typeinfo>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/LevelServices.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "kit/core/Log.h"
#include "platform/engine/Random.h"

namespace Game {

using namespace Game::Level;
using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Orl::OrlItemType;

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Measures along all three axes, so a difference in height counts against reach too.
float Distance(const Platform::Vector3& a, const Platform::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Decides both which requests FindUsedItem accepts and which spots it may return.
bool IsSupplyKind(ItemType type) {
    return type == ItemType::DropInventorySauna || type == ItemType::DropInventoryToilet ||
           type == ItemType::VIP || type == ItemType::DropInventoryTowel;
}

// Compares the dynamic type, so a class derived from T is rejected where dynamic_cast would accept
// it. FindCleanerReadyToPurchased relies on this to pass over specialised cleaners.
template <class T>
bool IsExactly(const EntityController* e) {
    return e != nullptr && typeid(*e) == typeid(T);
}

}  // namespace

// Model is a plain pointer to the object that _model owns, so _model has to be initialised first.
// Roll draws through the RandomRange callable, so replacing that callable controls the outcome.
GameManager::GameManager(Game::Config::GameConfig& config)
    : _model(std::make_unique<Domain::GameModel>(Domain::GameModel::Load(config))),
      Model(_model.get()),
      RandomRange([](int min, int max) { return Platform::Random::Range(min, max); }),
      _config(config) {
    // The callback captures this, so the manager must stay at the same address while the model can
    // raise SkinChanged.
    Model->SkinChanged = [this](Level::Unit::SkinName skin) { FireChangeSkin(skin); };
}

// ---- registry ----

void GameManager::AddItem(ItemController* item) {
    // Null and already registered items are dropped before the event is raised. The spot searches
    // depend on this, as they dereference entries without a null test.
    if (item == nullptr) return;
    if (std::find(_items.begin(), _items.end(), item) != _items.end()) return;
    _items.push_back(item);
    _itemAdded.Invoke(item);
}

// An unknown or null item is ignored, and removal raises no event.
void GameManager::RemoveItem(ItemController* item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) _items.erase(it);
}

// Does nothing until _cachesDirty is set, so code that changes the lists, a place's Area or its
// IsPurchased flag must set it, or lookups give old results. Areas are indexed whether bought or
// not, the other places only once bought. If two bought places share an area, the later one in the
// list replaces the earlier.
void GameManager::RebuildCaches() {
    if (!_cachesDirty) return;
    _areaByNumberCache.clear();
    _toiletByAreaCache.clear();
    _saunaByAreaCache.clear();
    _teaRoomByAreaCache.clear();
    for (auto* area : Areas)
        if (area) _areaByNumberCache[area->Number] = area;
    for (auto* toilet : Toilets)
        if (toilet && toilet->Model.IsPurchased) _toiletByAreaCache[toilet->Model.Area] = toilet;
    for (auto* sauna : Saunas)
        if (sauna && sauna->Model.IsPurchased) _saunaByAreaCache[sauna->Model.Area] = sauna;
    for (auto* tea : TeaRooms)
        if (tea && tea->Model.IsPurchased) _teaRoomByAreaCache[tea->Model.Area] = tea;
    _cachesDirty = false;
}

// ---- place lookups ----

RoomController* GameManager::FindAvailableRoom() const {
    for (auto* room : Rooms)
        if (room && room->IsAvailable) return room;
    return nullptr;
}

RoomController* GameManager::FindAvailableRoomWithArea(const std::vector<int>& areas) const {
    for (auto* room : Rooms)
        if (room && room->IsAvailable && Contains(areas, room->Model.Area)) return room;
    return nullptr;
}

// Finds locked areas too, because the area map is not filtered by purchase. An unknown number logs
// an error and gives null.
AreaController* GameManager::FindArea(int number) {
    RebuildCaches();
    if (auto it = _areaByNumberCache.find(number); it != _areaByNumberCache.end()) return it->second;
    Log::Error("Error. Area " + std::to_string(number) + " not found");
    return nullptr;
}

// A number without an area counts as locked, and FindArea logs its error.
bool GameManager::IsAreaUnlocked(int number) {
    auto* area = FindArea(number);
    return area != nullptr && area->Model.IsPurchased;
}

// Purchase searches compare a place's Area with this count, which fits areas bought in number
// order from 1: with three bought, places in areas 1 to 3 qualify.
int GameManager::NumUnlockedArea() const {
    return static_cast<int>(
        std::count_if(Areas.begin(), Areas.end(), [](auto* a) { return a && a->Model.IsPurchased; }));
}

ToiletController* GameManager::FindToilet(int area) {
    RebuildCaches();
    auto it = _toiletByAreaCache.find(area);
    return it == _toiletByAreaCache.end() ? nullptr : it->second;
}

SaunaController* GameManager::FindSauna(int area) {
    RebuildCaches();
    auto it = _saunaByAreaCache.find(area);
    return it == _saunaByAreaCache.end() ? nullptr : it->second;
}

SaunaController* GameManager::FindTeaRoom(int area) {
    RebuildCaches();
    auto it = _teaRoomByAreaCache.find(area);
    return it == _teaRoomByAreaCache.end() ? nullptr : it->second;
}

// One restaurant serves several areas, so the area is looked up in the service list and not
// compared with the restaurant's own Area.
RestaurantController* GameManager::FindRestaurant(int area) const {
    if (Restaurant && Restaurant->Model.IsPurchased && Contains(Orl::OrlDefine::RestaurantServicesArea, area))
        return Restaurant;
    return nullptr;
}

// Once the area is in the shared service list, the first bought massage place is returned whatever
// its own area is.
FishFootMassageController* GameManager::FindFootFishMassage(int area) const {
    if (!Contains(Orl::OrlDefine::FishFootMassageServicesArea, area)) return nullptr;
    for (auto* f : FishFootMassages)
        if (f && f->Model.IsPurchased) return f;
    return nullptr;
}

// In use means that at least one cabin is taken: with 4 cabins and 3 available, 3 < 4 holds. A
// sauna without cabins gives 0 < 0 and is passed over.
SaunaController* GameManager::FindUsedSauna() const {
    for (auto* s : Saunas)
        if (s && s->Model.IsPurchased &&
            s->GetCountAvailableCabine() < static_cast<int>(s->CabinesMap().size()))
            return s;
    return nullptr;
}

RoomController* GameManager::FindRoomNeedCleaning() const {
    for (auto* room : Rooms)
        if (room && room->IsUsed) return room;
    return nullptr;
}

// Walks the list backwards, so the highest room is the last bought one in Rooms; this depends on
// the order of that list.
RoomController* GameManager::GetHighestUnlockedRoom() const {
    for (auto it = Rooms.rbegin(); it != Rooms.rend(); ++it)
        if (*it && (*it)->Model.IsPurchased) return *it;
    return nullptr;
}

// A missing kind and a kind with an empty list both give null; the second test is what keeps
// front() from being called on an empty list.
ItemUtilityView* GameManager::FindUtilityControllerWithType(Game::Config::InventoryType type) const {
    if (!Utility) return nullptr;
    auto it = Utility->ItemsMap().find(type);
    if (it == Utility->ItemsMap().end() || it->second.empty()) return nullptr;
    return it->second.front();
}

// ---- onboarding targets ----

SaunaController* GameManager::FindReadyToPurchasedSauna() const {
    // Counted once before the loop, because NumUnlockedArea goes through all areas on each call.
    const int unlocked = NumUnlockedArea();
    for (auto* s : Saunas)
        if (s && s->Model.IsLocked && s->Model.Area <= unlocked) return s;
    return nullptr;
}

CleanerController* GameManager::FindCleanerReadyToPurchased() const {
    const int unlocked = NumUnlockedArea();
    for (auto* e : Entities)
        if (IsExactly<CleanerController>(e) && e->Model.IsLocked && e->Model.Area <= unlocked)
            return static_cast<CleanerController*>(e);
    return nullptr;
}

CleanerController* GameManager::FindCleanerUpgrageable() const {
    const int unlocked = NumUnlockedArea();
    const int progress = Model->LoadProgress();
    // Any cleaner counts here, a specialised one included (unlike the purchase target above).
    for (auto* e : Entities)
        if (auto* cleaner = dynamic_cast<CleanerController*>(e);
            cleaner && IsUpdatable(e->Model.IsMaxed, progress, e->Model.TargetUpdateProgress) &&
            e->Model.Area <= unlocked)
            return cleaner;
    return nullptr;
}

RoomController* GameManager::FindRoomReadyToPurchased() const {
    for (auto* room : Rooms)
        if (room && room->Model.IsLocked) return room;
    return nullptr;
}

// Depends on progress and the maxed flag alone; unlike the cleaner searches, it makes no area
// comparison.
RoomController* GameManager::FindRoomUpgradable() const {
    const int progress = Model->LoadProgress();
    for (auto* room : Rooms)
        if (room && IsUpdatable(room->Model.IsMaxed, progress, room->Model.TargetUpdateProgress)) return room;
    return nullptr;
}

// Tests for an upgrade, not a first purchase: the decision rests on the maxed flag and the
// progress target.
ReceptionController* GameManager::FindReceptionReadyToPurchased() const {
    if (Reception &&
        IsUpdatable(Reception->Model.IsMaxed, Model->LoadProgress(), Reception->Model.TargetUpdateProgress))
        return Reception;
    return nullptr;
}

// Picks the lowest number among unbought areas whatever their order: with 5, 3 and 4 unbought the
// result is 3. Null means that no unbought area is left.
AreaController* GameManager::FindAreaHud() const {
    AreaController* best = nullptr;
    for (auto* a : Areas)
        if (a && !a->Model.IsPurchased && (best == nullptr || a->Number < best->Number)) best = a;
    return best;
}

// ---- spot lookups ----

ItemController* GameManager::FindUsedFoodItem() const {
    for (auto* item : _items)
        if (item->InService() &&
            (item->Type == ItemType::DropInventorySushi || item->Type == ItemType::DropInventoryRamen))
            return item;
    return nullptr;
}

// An area of -1 searches everywhere. A null ignore leaves out nothing, since registered items are
// not null.
ItemController* GameManager::FindUsedItemWithType(int area, ItemType type,
                                                  const ItemController* ignore) const {
    for (auto* item : _items)
        if (item->Type == type && item->InService() && (area == -1 || item->Area == area) && item != ignore)
            return item;
    return nullptr;
}

ItemController* GameManager::FindUsedItemWithTypeWaiter(ItemType type) const {
    for (auto* item : _items)
        if (item->Type == type && item->InService()) return item;
    return nullptr;
}

namespace {

// Widens the search step by step: the requested area, the loader's own areas, then everywhere. For
// area 5 and staff areas {4, 5}, a usable spot in 5 wins over one in 4 that was registered
// earlier, and a spot in 7 is returned only when neither area has one. An area of -1 skips the
// first pass.
template <class Match>
ItemController* ThreePassSearch(const std::vector<ItemController*>& items, const std::vector<int>& staffAreas,
                                int area, Match match) {
    // Spots of places not bought are skipped: nobody is sent to use up supplies there.
    auto usable = [&match](const ItemController* item) { return item->InService() && match(item); };
    if (area != -1)
        for (auto* item : items)
            if (usable(item) && item->Area == area) return item;
    for (auto* item : items)
        if (usable(item) && Contains(staffAreas, item->Area)) return item;
    for (auto* item : items)
        if (usable(item)) return item;
    return nullptr;
}

}  // namespace

ItemController* GameManager::FindUsedItemWithTypeLoader(int staffIndex, ItemType type, int area) const {
    return ThreePassSearch(_items, GetAreasForLoader(staffIndex), area,
                           [type](const ItemController* i) { return i->Type == type; });
}

// The type only decides whether to search at all. A spot of another supply kind can come back, so
// callers must read the Type of the result.
ItemController* GameManager::FindUsedItem(int staffIndex, ItemType type, int area) const {
    if (!IsSupplyKind(type)) return nullptr;
    return ThreePassSearch(_items, GetAreasForLoader(staffIndex), area,
                           [](const ItemController* i) { return IsSupplyKind(i->Type); });
}

// staffIndex counts from 0: in hotel 2, index 2 gives areas 7 to 10. Another hotel or an index
// outside the table gives an empty list, so the second pass of ThreePassSearch finds nothing and
// the last one still searches everywhere.
std::vector<int> GameManager::GetAreasForLoader(int staffIndex) const {
    static const std::vector<std::vector<int>> world1{{1, 2, 3}, {4, 5}, {6, 7}};
    static const std::vector<std::vector<int>> world2{{1, 2, 3}, {4, 5, 6}, {7, 8, 9, 10}};
    const auto* table = Model->Hotel == 1 ? &world1 : Model->Hotel == 2 ? &world2 : nullptr;
    if (!table || staffIndex < 0 || staffIndex >= static_cast<int>(table->size())) return {};
    return (*table)[staffIndex];
}

// The limit is strict: with radius 2 and factor 1.5, a cleaning spot at distance 2.9 is in reach
// and one at exactly 3 is not. SkillBuffs is read for cleaning spots only.
bool GameManager::InReach(const ItemController& item, const Vector3& player) const {
    const float factor = item.Type == ItemType::Clean ? LevelServices::SkillBuffs->CleanRadiusFactor() : 1.0f;
    return Distance(item.GetPosition(), player) < item.Radius * factor;
}

// Returns the first registered spot in reach, not the nearest of several, and passes over cash
// piles. Without player buffs there is no position to measure from, so the result is null.
ItemController* GameManager::FindClosestUsedItem() const {
    auto* buffs = Player.Buffs();
    if (!buffs) return nullptr;
    const Vector3 player = buffs->GetPlayerPosition();
    for (auto* item : _items)
        if (item->Type != ItemType::CashPile && InReach(*item, player)) return item;
    return nullptr;
}

// Collects all matches in registration order, and accepts cash piles when that type is asked for.
std::vector<ItemController*> GameManager::FindClosestUsedItemsOfType(ItemType type) const {
    std::vector<ItemController*> out;
    auto* buffs = Player.Buffs();
    if (!buffs) return out;
    const Vector3 player = buffs->GetPlayerPosition();
    for (auto* item : _items)
        if (item->Type == type && InReach(*item, player)) out.push_back(item);
    return out;
}

// Returns the first entity in list order inside the radius; candidates are not compared with each
// other.
EntityController* GameManager::FindClosestEntity(float radius) const {
    auto* buffs = Player.Buffs();
    if (!buffs) return nullptr;
    const Vector3 player = buffs->GetPlayerPosition();
    for (auto* e : Entities)
        if (e && Distance(e->GetPosition(), player) < radius) return e;
    return nullptr;
}

// ---- conditions and rolls ----

namespace {

// The first room with the number decides. A number that no room has counts as not bought.
bool RoomNumberPurchased(const std::vector<RoomController*>& rooms, int number) {
    for (auto* room : rooms)
        if (room && room->Number == number) return room->Model.IsPurchased;
    return false;
}

}  // namespace

// The room condition applies only in hotel 1 before its first prestige reset; otherwise requests
// are open at once.
bool GameManager::CheckUnlockRequestCondition() const {
    if (Model->Hotel != 1 || Model->GetPrestigeResetTimes(1) > 0) return true;
    return RoomNumberPurchased(Rooms, 3);
}

// Uses the same exemptions as CheckUnlockRequestCondition, but takes the room number from remote
// config. A number without a matching room keeps the offer closed where the condition applies.
bool GameManager::CheckUnlockDailyShopOfferCondition() const {
    if (Model->Hotel != 1 || Model->GetPrestigeResetTimes(1) > 0) return true;
    return RoomNumberPurchased(Rooms, FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::shop_unlock));
}

// client_sleep must be exactly 1; other nonzero values leave the feature off too.
bool GameManager::CheckUnlockSleepCondition() const {
    auto& remote = FirebaseManager::Instance();
    return Model->LoadProgress() >= remote.GetIntConfig(RemoteConfigKey::client_sleep_unlock_progress) &&
           remote.GetIntConfig(RemoteConfigKey::client_sleep) == 1;
}

bool GameManager::CheckExistInstantRequest() const {
    return std::any_of(Rooms.begin(), Rooms.end(), [](auto* r) { return r && r->GetInstantRequest; });
}

// Equality passes: with a chance of 30, a draw of 30 succeeds and a draw of 31 fails.
bool GameManager::Roll(int chance) {
    return chance >= RandomRange(0, 100);
}

// Levels 1 to 3 index the table from 0, so level 2 reads chances[1]. Other levels succeed without
// reading it. A table too short for the level logs an error and fails before anything is drawn.
bool GameManager::RollByRoomLevel(const std::vector<int>& chances, int roomLevel) {
    if (roomLevel < 1 || roomLevel > 3) {
        Roll(0);  // drawn all the same, so the sequence of draws does not depend on the level
        return true;
    }
    if (static_cast<int>(chances.size()) < roomLevel) {
        Log::Error("[GameManager] visit chances need one entry per room level 1 to 3; have " +
                   std::to_string(chances.size()));
        return false;
    }
    return Roll(chances[roomLevel - 1]);
}

bool GameManager::RandomWithProbabilityGoWCSaunaTearoom(int roomLevel) {
    return RollByRoomLevel(_config.ProbabilityGoWCSaunaTearoom, roomLevel);
}

bool GameManager::RandomWithProbabilityGoFootmassageRestaurant(int roomLevel) {
    return RollByRoomLevel(_config.ProbabilityGoFootmassageRestaurant, roomLevel);
}

bool GameManager::RandomWithProbabilitySleep() {
    return Roll(FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::client_sleepchance));
}

int GameManager::PlayerBuffTime() const {
    return Player.Buffs() ? Player.Buffs()->GetRemainBuffTime() : 0;
}
int GameManager::PlayerCarryTime() const {
    return Player.Buffs() ? Player.Buffs()->GetRemainBuffCarryTime() : 0;
}
int GameManager::StaffBuffTime() const {
    return Utility ? Utility->RemainBuffSpeedStaffTime : 0;
}

// Each comparison adds 0 or 1, so the result is the number of running timers, from 0 to 3.
int GameManager::GetCurrentBuffCount() const {
    return (StaffBuffTime() > 0) + (PlayerCarryTime() > 0) + (PlayerBuffTime() > 0);
}

// Zero means no running buff and must be skipped, or it would win the minimum: timers of 0, 40 and
// 25 give 25.
int GameManager::GetMinRemainingBuffTime() const {
    int best = 0;
    for (int t : {StaffBuffTime(), PlayerCarryTime(), PlayerBuffTime()})
        if (t > 0 && (best == 0 || t < best)) best = t;
    return best;
}

// The start date, premium state, both claim lists and progress are reset together; one left out
// would carry over into the new pass.
void GameManager::ResetPass() {
    Model->SavePassInitDate();
    Model->SavePassPremiumPurchased(false);
    Model->SavePassListRewardClaimedFree("");
    Model->SavePassListRewardClaimedPremium("");
    Model->SavePassProgress(0);
}

void GameManager::ReportQuest(DailyQuestType type) const {
    LevelServices::DailyQuests->OnPlayerDoQuest(type);
}

// ---- resources ----

namespace {

void ReportEarn(int level, int amount, int balance, CurrencyType currency, Orl::ResourceSource source,
                Orl::ResourceCategory category, Orl::Booster booster) {
    LevelServices::ResourceAnalytics->LogResourceEarn(std::to_string(level), amount, balance, currency,
                                                      source, category, booster);
}

void ReportSpend(int level, int amount, int balance, CurrencyType currency, Orl::ResourceSink sink,
                 Orl::ResourceCategory category) {
    LevelServices::ResourceAnalytics->LogResourceSpend(std::to_string(level), amount, balance, currency, sink,
                                                       category);
}

// The whole text must be a number: "7" gives 7, while "7a", an empty text and an overflowing
// number give 0, which AddAResource takes as no mount to add.
int ParseIntOrZero(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && ptr == text.data() + text.size()) ? value : 0;
}

}  // namespace

void GameManager::HideBonus(BonusViewType type, std::unique_ptr<Game::Core::State> state) {
    for (auto* bonus : Bonuses) {
        if (bonus && bonus->ViewType == type) {
            // The state is moved away here, so the loop must end with this match: a second bonus
            // of the same type would receive a null state.
            bonus->SwitchToState(std::move(state));
            // Takes the spot out of the registry, so the spot searches no longer return it.
            RemoveItem(bonus->BuySpot);
            return;
        }
    }
}

bool GameManager::AddAResource(const Orl::OrlItem* item, Orl::ResourceSource source,
                               Orl::ResourceCategory category, Orl::Booster booster) {
    if (item == nullptr) return false;
    auto& m = *Model;
    // Comes before the count check because this grants ownership of one mount and not an amount.
    if (item->Type == OrlItemType::MountItem) {
        int id = item->Count;
        // The text "39_7_1" carries the sub-ids "39" and "7", so entry 1 names mount 7. With fewer
        // than two sub-ids, Count itself is the mount id.
        if (item->ListSubIds && item->ListSubIds->size() >= 2) id = ParseIntOrZero((*item->ListSubIds)[1]);
        // Owned ids are one text: "3_5" becomes "3_5_7" when 7 is added. A mount already owned is
        // not added twice. That case and an unusable id still return true, so AddListResources
        // carries on.
        if (id > 0) {
            const std::string owned = m.LoadMountObtained();
            const auto ids = Domain::SaveText::ParseUnderscoreList(owned);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                m.SaveMountObtained(owned.empty() ? std::to_string(id) : owned + "_" + std::to_string(id));
        }
        return true;
    }
    const int count = item->Count;
    if (count <= 0) return false;
    switch (item->Type) {
        case OrlItemType::Cash: {
            // This is a reference into the model, so the assignment changes the stored balance and
            // Save has to follow it.
            int32_t& wallet = m.MoorvaleCash();
            wallet = Domain::GameModel::SaturatingAdd(wallet, count);
            m.Save();
            m.SetChanged();
            ReportEarn(m.LoadLvl(), count, wallet, CurrencyType::Cash, source, category, booster);
            return true;
        }
        case OrlItemType::Gem:
            m.Gem = Domain::GameModel::SaturatingAdd(m.Gem, count);
            m.Save();
            m.SetChanged();
            ReportEarn(m.LoadLvl(), count, m.Gem, CurrencyType::Gem, source, category, booster);
            // Tests the new balance: 3 gems set the flag, 2 do not.
            if (m.Gem > 2) m.SaveFirstTimeHasGem(true);
            return true;
        case OrlItemType::Clover: {
            // Read before the addition because the change event passes on both the old and the new
            // amount.
            const int old = m.Clover;
            m.Clover = Domain::GameModel::SaturatingAdd(m.Clover, count);
            m.Save();
            m.SetChanged();
            ReportEarn(m.LoadLvl(), count, m.Clover, CurrencyType::Clover, source, category, booster);
            _eventChangeClover.Invoke(old, m.Clover);
            return true;
        }
        case OrlItemType::BuffSpeedStaff:
            if (Utility) {
                // Adds to the time left, so 30 remaining plus 60 makes 90, and sets the total
                // before GetBuffedSpeedStaff runs.
                Utility->RemainBuffSpeedStaffTime =
                    Domain::GameModel::SaturatingAdd(Utility->RemainBuffSpeedStaffTime, count);
                Utility->GetBuffedSpeedStaff();
            }
            HideBonus(BonusViewType::BuffSpeedStaff, std::make_unique<BuffSpeedStaffHideState>());
            return true;
        case OrlItemType::Mount:
            if (auto* buffs = Player.Buffs()) {
                buffs->SetRemainBuffTime(Domain::GameModel::SaturatingAdd(buffs->GetRemainBuffTime(), count));
                buffs->GetBuffedSpeedUnicornOnly();
            }
            HideBonus(BonusViewType::BuffSpeed, std::make_unique<BuffSpeedHideState>());
            LevelServices::Popups->HidePopup("AdsRewards");
            return true;
        // Saves the new count but makes no analytics report, unlike the currencies above.
        case OrlItemType::LiveOpsItem1:
            m.SavePoisonCount(Domain::GameModel::SaturatingAdd(m.LoadPoisonCount(), count));
            m.Save();
            m.SetChanged();
            return true;
        default:
            return false;
    }
}

// Analytics codes come from each item. The first refused item ends the loop, and items before it
// stay granted, so false does not mean that nothing changed.
bool GameManager::AddListResources(const std::vector<Orl::OrlItem>* items) {
    if (items == nullptr || items->empty()) return false;
    for (const auto& item : *items)
        if (!AddAResource(&item, item.Source, item.Category, item.Booster)) return false;
    return true;
}

// Takes a positive count and negates it for the balance. The report carries the positive amount
// together with the balance after spending.
bool GameManager::SubtractAResource(const Orl::OrlItem* item, Orl::ResourceSink sink,
                                    Orl::ResourceCategory category) {
    if (item == nullptr || item->Count <= 0) return false;
    auto& m = *Model;
    const int count = item->Count;
    switch (item->Type) {
        case OrlItemType::Cash: {
            int32_t& wallet = m.MoorvaleCash();
            wallet = Domain::GameModel::SaturatingAdd(wallet, -static_cast<int64_t>(count));
            m.Save();
            m.SetChanged();
            ReportSpend(m.LoadLvl(), count, wallet, CurrencyType::Cash, sink, category);
            return true;
        }
        case OrlItemType::Gem:
            m.Gem = Domain::GameModel::SaturatingAdd(m.Gem, -static_cast<int64_t>(count));
            m.Save();
            m.SetChanged();
            ReportSpend(m.LoadLvl(), count, m.Gem, CurrencyType::Gem, sink, category);
            return true;
        case OrlItemType::Clover: {
            const int old = m.Clover;
            m.Clover = Domain::GameModel::SaturatingAdd(m.Clover, -static_cast<int64_t>(count));
            m.Save();
            m.SetChanged();
            ReportSpend(m.LoadLvl(), count, m.Clover, CurrencyType::Clover, sink, category);
            _eventChangeClover.Invoke(old, m.Clover);
            return true;
        }
        case OrlItemType::LiveOpsItem1: {
            // More than is held is refused rather than reported as spent.
            const int held = m.LoadPoisonCount();
            if (count > held) {
                Log::Warning("[GameManager] cannot spend " + std::to_string(count) + " poison with " +
                             std::to_string(held) + " held");
                return false;
            }
            // Cannot go below 0, since a count above the held amount has already returned.
            m.SavePoisonCount(held - count);
            m.Save();
            m.SetChanged();
            return true;
        }
        default:
            return false;
    }
}

// Spends in list order and stops at the first refusal; items before it remain spent.
bool GameManager::SubtractListResources(const std::vector<Orl::OrlItem>* items) {
    if (items == nullptr || items->empty()) return false;
    for (const auto& item : *items)
        if (!SubtractAResource(&item, item.Sink, item.Category)) return false;
    return true;
}

// Compares the three wallets only; for LiveOpsItem1 the held amount is checked inside
// SubtractAResource. A balance equal to the price is enough.
bool GameManager::IsEnoughResource(const Orl::OrlItem* item) const {
    if (item == nullptr || item->Count < 0) return false;
    switch (item->Type) {
        case OrlItemType::Cash:
            return Model->MoorvaleCash() >= item->Count;
        case OrlItemType::Gem:
            return Model->Gem >= item->Count;
        case OrlItemType::Clover:
            return Model->Clover >= item->Count;
        default:
            return false;
    }
}

// Pays into the given world's wallet and reports that world's level, so the report matches the
// balance that grew. Other item types are refused.
bool GameManager::AddCashBySceneIndex(int world, const Orl::OrlItem* item, Orl::ResourceSource source,
                                      Orl::ResourceCategory category, Orl::Booster booster) {
    if (item == nullptr || item->Type != OrlItemType::Cash || item->Count <= 0) return false;
    int32_t& wallet = Model->MoorvaleCashBySceneIndex(world);
    wallet = Domain::GameModel::SaturatingAdd(wallet, item->Count);
    Model->Save();
    Model->SetChanged();
    ReportEarn(Model->LoadLvlBySceneIndex(world), item->Count, wallet, CurrencyType::Cash, source, category,
               booster);
    return true;
}

void GameManager::UpdateDailyQuestMilestoneClaim(bool claimed) {
    Model->IsMilestoneRewardClaimed = claimed;
    Model->Save();
    Model->SetChanged();
}

}  // namespace Game
