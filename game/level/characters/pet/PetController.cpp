#include "game/level/characters/pet/PetController.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/pet/PetStates.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

PetController::PetController(PetView* view, Injection::Context& parent)
    : _view(view), _petUnitView(view ? view->UnitView() : nullptr) {
    if (auto* u = _petUnitView.Get()) InitialPosition = u->transform()->position();
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<PetController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    _gameManager = parent.TryGet<GameManager>();
    SwitchToState(std::make_unique<PetHiddenState>());
}

PetController::~PetController() {
    Dispose();
}

void PetController::SetCurrentPet(const SEIPets& pet) {
    _currentPet = pet;
    if (pet.rarity_id < 3) _petAction = PetActionModes::FollowPlayer;
    _petButtonsShown = pet.rarity_id >= 3;
}

void PetController::SwapPets() {
    if (!_gameManager) return;
    const int id = _gameManager->Model->LoadPetsEquipped();
    if (id < 0) return;
    SEIPets pet;
    pet.id = id;
    if (auto* row = Orl::Config::ConfigManager::ConfigPet.GetById(id)) {
        pet.rarity_id = row->Rarity;
        pet.level = row->Level;
    }
    SetCurrentPet(pet);
    if (auto* v = _view.Get()) v->SwapModel(id);
}

Platform::Vector3 PetController::GetPosition() const {
    auto* u = _petUnitView.Get();
    return u ? u->transform()->position() : InitialPosition;
}

Platform::Vector3 PetController::GetInventoryPosition(int index) const {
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
    if (_disposed) return;
    _cashPileData.clear();
    _stateManager.Dispose();
    _disposed = true;
}

}  // namespace Game::Level
