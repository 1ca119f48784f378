/*
 * Owns the VIP's figure data, his greeting spot and the state manager that runs his visit from
 * hidden to walk, wait, bath and back. The states reach him through the injected controller and
 * raise his events through its Fire methods. Welcome is the turn from waiting to the paid visit,
 * and Dispose ends the running state and bars further switches.
 */
#include "game/level/characters/vip/VIPController.h"

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/characters/vip/VIPStates.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/ui/AdsRewardPopupOpener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game::Level {

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;

// The UI's popup needs no wiring beyond the UI itself, so it is the opener from the start.
Dask::Core::Seam<IAdsRewardPopup> VIPController::RewardPopup{
    "VIPController::RewardPopup", [] { return std::make_shared<Game::UI::AdsRewardPopupOpener>(); }};

VIPController::VIPController(VIPView* view, Injection::Context& parent)
    : _view(view), _unitView(view ? view->UnitView() : nullptr) {
    // Taken before the first state moves the figure; the states fall back on it when the level has
    // no spawn point or the view no waiting place.
    if (auto* u = _unitView.Get()) InitialPosition = u->transform()->position();
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<VIPController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    _gameManager = parent.TryGet<GameManager>();
    auto* config = parent.TryGet<Game::Config::GameConfig>();
    _unitModel.WalkSpeed = FirebaseManager::Instance().GetFloatConfig(RemoteConfigKey::vip_movespd, 2.0f);
    if (config) _unitModel.RotateSpeed = config->PlayerRotationSpeed;
    if (view && _gameManager)
        view->gameObject()->SetName(
            Game::Domain::GameModel::GenerateEntityID(_gameManager->Model->Hotel, view->Type(), 0));
    // The item is created even without a spot in the layout, so the waiting state can use
    // ItemBuyUpdate() without a null test.
    if (auto* spot = view ? view->ItemBuyUpdateView() : nullptr)
        _itemBuyUpdate = std::make_unique<ItemController>(
            spot->transform(), config ? config->BuyUpdateRadius : 1.0f, spot->Type());
    else
        _itemBuyUpdate =
            std::make_unique<ItemController>(nullptr, config ? config->BuyUpdateRadius : 1.0f, ItemType::VIP);
    _itemBuyUpdate->EntityType = Orl::EntityType::VIP;
    SwitchToState(std::make_unique<VIPHiddenState>());
}

VIPController::~VIPController() {
    Dispose();
}

bool VIPController::IsVIPWaiting() const {
    auto* s = _stateManager.Current();
    // The comparison is for the exact type: a state derived from VIPWaitState would not count as
    // waiting.
    return s && typeid(*s) == typeid(VIPWaitState);
}

RoomController* VIPController::FindVIPRoom() const {
    if (!_gameManager) return nullptr;
    RoomController* found = nullptr;
    for (auto* room : _gameManager->Rooms)
        if (room && room->Number == 0) found = room;
    return found;
}

void VIPController::Welcome() {
    if (!_gameManager) return;
    LevelServices::DailyQuests->OnPlayerDoQuest(DailyQuestType::QVIP);
    if (auto* tutorial = Game::UI::TutorialCtl::Instance())
        tutorial->DisableTutorialAsync(static_cast<int>(Game::UI::TutorialSteps::TutVIP));
    RoomController* room = FindVIPRoom();
    if (!room) {
        // A world without room 0 cannot host him: the bath finds no room, says so and sends him out
        // unpaid.
        SwitchToState(std::make_unique<VIPInRoomState>());
        return;
    }
    SwitchToState(std::make_unique<VIPWalkState>(room->CustomerPosition(), std::make_unique<VIPInRoomState>(),
                                                 true, false));
}

void VIPController::FireDropMoney(int value) {
    auto* u = _unitView.Get();
    if (!u) return;
    const Platform::Vector3 p = u->transform()->position();
    const Platform::Vector3 start = p + Platform::Vector3{0, 2, 0};
    const Platform::Vector3 end =
        p + Platform::Vector3{Platform::Random::Range(0.0f, 2.0f), 0, Platform::Random::Range(0.0f, 2.0f)};
    // Whole-number division: a value of 630 gives notes of 10, and a value under 60 gives 0. A
    // walk drops at most 30 notes, so with an unchanged value the walks to the room and out carry
    // the full value together at most.
    _dropMoney.Invoke(start, end, value / 60);
}

void VIPController::Dispose() {
    if (_disposed) return;
    _stateManager.Dispose();
    _disposed = true;
    // The game manager is handed a raw pointer to an item this object owns, so the item must leave
    // its list before it is destroyed.
    if (_gameManager && _itemBuyUpdate) _gameManager->RemoveItem(_itemBuyUpdate.get());
}

}  // namespace Game::Level
