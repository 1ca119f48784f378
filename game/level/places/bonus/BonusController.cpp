/*
 * Runs one bonus spot in the level: it builds the buy spot, picks the states that fit the view's
 * bonus type and chooses mounts for the player. The constructor sets up a context of its own
 * holding this controller, from which each bonus state gets its controller and timer, and enters
 * the show state last. The Make methods only create states; SwitchToState puts them in force.
 * Dispose ends all of this once, whether called directly or by the destructor.
 */
#include "game/level/places/bonus/BonusController.h"

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/bonus/BonusStates.h"
#include "game/level/places/bonus/BonusView.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/AdsRewardPopupOpener.h"
#include "kit/core/Log.h"
#include "kit/core/injection/Inject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game::Level {

// The UI's popup needs no wiring beyond the UI itself, so it is the opener from the start.
Dask::Core::Seam<IAdsRewardPopup> BonusController::Popup{
    "BonusController::Popup", [] { return std::make_shared<Game::UI::AdsRewardPopupOpener>(); }};

void BonusState::InjectFields(::Injection::Context& context) {
    ::Injection::Detail::AssignField(_bonusController, context);
    ::Injection::Detail::AssignField(_timer, context);
}

BonusController::BonusController(BonusView* view, Injection::Context& context) : _view(view) {
    // Order matters here: the controller goes into the context before the injector is built on it,
    // and the state manager is injected before the first switch, so that the first state can
    // resolve its _bonusController.
    _context = std::make_unique<Injection::Context>(&context);
    _context->InstallByType<BonusController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    _gameManager = context.TryGet<GameManager>();
    auto* gameConfig = context.TryGet<Game::Config::GameConfig>();
    // Without a game config the spot falls back to a radius of 1.
    const float radius = gameConfig ? gameConfig->BuyUpdateRadius : 1.0f;

    ViewType = view ? view->bonusViewType : BonusViewType::None;
    if (view && _gameManager)
        view->gameObject()->SetName(
            Game::Domain::GameModel::GenerateEntityID(_gameManager->Model->Hotel, view->Type(), 0));
    ItemView* spotView = view ? view->ItemBuyUpdateView() : nullptr;
    _buyUpdateItem = std::make_unique<ItemController>(spotView ? spotView->transform() : nullptr, radius,
                                                      spotView ? spotView->Type() : ItemType::Bonus);
    _buyUpdateItem->EntityType = Orl::EntityType::Bonus;
    // With no spot view the item was built on a null transform, so it takes its place from the
    // bonus view itself.
    if (view && !spotView) _buyUpdateItem->Position = view->transform()->position();
    BuySpot = _buyUpdateItem.get();
    if (view) lstSpawnPos = view->lstSpawnPos;
    // Called for its side effect: it caches the game screen's handle if the screen can be found
    // already. If not, later calls look again.
    GameViewUI();

    // The poison pick-up wears the running event's own model, swapped in whenever the event loads.
    if (ViewType == BonusViewType::BonusLiveOpsItem1 && Game::LiveOps::LiveOpsManager::IsInstanceValid()) {
        Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() +=
            {this, &BonusController::OnUpdateLiveOps};
        // Remembers that the subscription was made, so Dispose removes it only in that case.
        _liveOpsListening = true;
    }
    // Comes last because the state may use the spot, view and spawn positions set above. A type
    // without a show state leaves the controller with no state at all.
    if (auto show = MakeShowState()) _stateManager.SwitchToState(std::move(show));
}

BonusController::~BonusController() {
    Dispose();
}

void BonusController::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so a second call returns at once and the SwitchToState below
    // refuses new states from here on.
    _disposed = true;
    if (!_context) return;
    // The manager is tested again because it may have gone since the constructor subscribed.
    if (_liveOpsListening && Game::LiveOps::LiveOpsManager::IsInstanceValid())
        Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() -=
            {this, &BonusController::OnUpdateLiveOps};
    _liveOpsListening = false;
    _stateManager.Dispose();
    // The item is still owned here and is freed only after the destructor's body, so the game
    // manager is told to drop it while the pointer is valid.
    if (_gameManager) _gameManager->RemoveItem(_buyUpdateItem.get());
}

void BonusController::OnUpdateLiveOps(bool running) {
    if (auto* view = _view.Get()) view->ChangeCurrentMainModel(running);
}

Game::UI::UIGameView* BonusController::GameViewUI() const {
    if (auto* ui = _gameViewUI.Get()) return ui;
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return nullptr;
    // Reached when nothing is cached or the cached handle no longer resolves. A failed lookup is
    // not final, since the next call finds an empty handle and searches again.
    auto* ui = Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay");
    _gameViewUI = Platform::Handle<Game::UI::UIGameView>(ui);
    return ui;
}

// Pairs with MakeHideState: both cover the same bonus types, so a new type needs a case in each. A
// type without one yields null, which the callers have to test for.
std::unique_ptr<BonusState> BonusController::MakeShowState() const {
    switch (ViewType) {
        case BonusViewType::BonusCash:
            return std::make_unique<BonusCashShowState>();
        case BonusViewType::BuffSpeed:
            return std::make_unique<BuffSpeedShowState>();
        case BonusViewType::RefillToilet:
            return std::make_unique<RefillToiletShowState>();
        case BonusViewType::RefillSauna:
            return std::make_unique<RefillSaunaShowState>();
        case BonusViewType::RefillTea:
            return std::make_unique<RefillTeaRoomShowState>();
        case BonusViewType::BuffCarry:
            return std::make_unique<BuffCarryShowState>();
        case BonusViewType::BuffSpeedStaff:
            return std::make_unique<BuffSpeedStaffShowState>();
        case BonusViewType::BonusLiveOpsItem1:
            return std::make_unique<BonusPoisonShowState>();
        default:
            return nullptr;
    }
}

std::unique_ptr<BonusState> BonusController::MakeHideState() const {
    switch (ViewType) {
        case BonusViewType::BonusCash:
            return std::make_unique<BonusCashHideState>();
        case BonusViewType::BuffSpeed:
            return std::make_unique<BuffSpeedHideState>();
        case BonusViewType::RefillToilet:
            return std::make_unique<RefillToiletHideState>();
        case BonusViewType::RefillSauna:
            return std::make_unique<RefillSaunaHideState>();
        case BonusViewType::RefillTea:
            return std::make_unique<RefillTeaRoomHideState>();
        case BonusViewType::BuffCarry:
            return std::make_unique<BuffCarryHideState>();
        case BonusViewType::BuffSpeedStaff:
            return std::make_unique<BuffSpeedStaffHideState>();
        case BonusViewType::BonusLiveOpsItem1:
            return std::make_unique<BonusPoisonHideState>();
        default:
            return nullptr;
    }
}

void BonusController::SwitchToState(std::unique_ptr<Game::Core::State> state) {
    if (_disposed || !state) return;
    // The cast is tried while the pointer still owns the state, so a refused state is freed on
    // return. Ownership is released only after the cast succeeds and passes straight to the typed
    // overload, which leaves no gap where the state could leak or be freed twice.
    auto* bonusState = dynamic_cast<BonusState*>(state.get());
    if (!bonusState) {
        Game::Log::Error("[BonusController] a state that is not a bonus state was refused");
        return;
    }
    state.release();
    SwitchToState(std::unique_ptr<BonusState>(bonusState));
}

bool BonusController::IsBonusShowState() const {
    // With no current state the cast gives null, so the answer is false.
    return dynamic_cast<BonusShowState*>(CurrentState()) != nullptr;
}

std::vector<int> BonusController::GetListUnlockedMount() const {
    std::vector<int> mounts;
    if (!_gameManager) return mounts;
    int poolCount = 0;
    if (auto* player = _gameManager->Player.get())
        if (auto* v = player->View()) poolCount = v->GetMountPoolPrefabCount();
    // Each unlocked area opens one mount, capped by the prefabs the player's view has: 4 areas and
    // 3 prefabs give 0, 1 and 2. Without a player view the cap is 0, and only the premium and
    // obtained mounts can follow.
    const int areas = _gameManager->NumUnlockedArea();
    for (int i = 0; i < areas && i < poolCount; ++i) mounts.push_back(i);
    if (BonusRules::HasPremiumPack()) mounts.push_back(Game::Shop::ShopIAPController::PremiumMountIndex);
    const auto owned = Game::Domain::SaveText::ParseUnderscoreList(_gameManager->Model->LoadMountObtained());
    mounts.insert(mounts.end(), owned.begin(), owned.end());
    return mounts;
}

void BonusController::RandomMount() {
    const auto mounts = GetListUnlockedMount();
    // An empty list has no slot to draw, so the player's mount and the model stay as they are.
    if (mounts.empty()) return;
    // The upper bound is the list's size, so the index relies on Range leaving that bound out:
    // with 3 mounts it draws slot 0, 1 or 2. The result is the mount number stored in the slot,
    // not the slot itself.
    const int pick = mounts[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(mounts.size())))];
    if (auto* player = _gameManager ? _gameManager->Player.get() : nullptr)
        if (auto* v = player->View()) v->mountIdx = pick;
    // The same pick goes to the player's view and to the bonus model, so the model on show matches
    // the player's mount index.
    if (auto* v = _view.Get()) v->ShowModel(pick);
}

}  // namespace Game::Level
