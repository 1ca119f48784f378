/*
 * Owns the pet's state machine, its equipped pet and its action mode, and starts the errands the
 * idle state asks for. States receive the controller and their services by injection, and switch
 * through SwitchToState, which does nothing once the pet is disposed. The two Check methods switch
 * only when there is a pile or a request to go for; otherwise the current state stays.
 */
#include "game/level/characters/pet/PetController.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/pet/PetStates.h"
#include "game/web3/SEIWalletManager.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

PetController::PetController(PetView* view, Injection::Context& parent)
    : _view(view), _petUnitView(view ? view->UnitView() : nullptr) {
    if (auto* u = _petUnitView.Get()) InitialPosition = u->transform()->position();
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<PetController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    // The state manager is injected before the first SwitchToState below, since the states rely on
    // injected fields such as _pet and _timer.
    _injector->Inject(&_stateManager);
    _gameManager = parent.TryGet<GameManager>();
    Game::Web3::SEIWalletManager::LoadLocalPets();
    SwitchToState(std::make_unique<PetHiddenState>());
}

PetController::~PetController() {
    Dispose();
}

void PetController::SetCurrentPet(const SEIPets& pet) {
    _currentPet = pet;
    // A swap from rarity 3 to 2 drops the chosen mode, while one from 3 to 4 keeps it.
    if (pet.rarity_id < 3) _petAction = PetActionModes::FollowPlayer;
    _petButtonsShown = pet.rarity_id >= 3;
    _petButtons.Invoke(_petButtonsShown);
}

int PetController::CarryCapacity() const {
    const int rarity = _currentPet.AttributeRarity(1);
    auto* carry = Orl::Config::ConfigManager::ConfigPetAttributes.GetById(1);
    if (rarity <= 0 || !carry) return 0;
    // The cast cuts the fraction: a boost of 2.9 carries 2.
    return static_cast<int>(carry->GetBoostFinalValue(0, static_cast<Orl::Config::PetRarity>(rarity)));
}

Platform::Vector3 PetController::GetPosition() const {
    auto* u = _petUnitView.Get();
    return u ? u->transform()->position() : InitialPosition;
}

Platform::Vector3 PetController::GetInventoryPosition(int index) const {
    // Item 0 sits 1.0 above the pet and item 2 at 1.8.
    return GetPosition() + Platform::Vector3{0, 1.0f + static_cast<float>(index) * 0.4f, 0};
}

void PetController::CheckCollectCash() {
    if (auto* pile = AutoPlay::NearestPileWithCash(_cashPileData, GetPosition()))
        SwitchToState(std::make_unique<PetCollectCashState>(pile->controller, pile->view));
}

void PetController::CheckTakeRequest() {
    if (!_gameManager) return;
    if (auto choice = AutoPlay::FindRequest(*_gameManager); choice.room)
        SwitchToState(std::make_unique<PetTakeRequestState>(choice.guest, choice.room));
}

void PetController::Dispose() {
    // The destructor calls this again after an unload, and the flag makes the second call do
    // nothing.
    if (_disposed) return;
    _cashPileData.clear();
    _stateManager.Dispose();
    _disposed = true;
}

}  // namespace Game::Level
