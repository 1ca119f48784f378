#pragma once
// The player's companion, shown once a pet is equipped. It follows the player; a pet of rarity 3
// or more can instead collect cash piles by itself, or serve guests' requests and greet the VIP.
// Its delayed steps live in its states and end with them; Dispose ends them at unload.
#include <memory>
#include <vector>

#include "game/level/characters/pet/PetView.h"
#include "game/level/characters/player/AutoPlayChoices.h"
#include "game/web3/SEIPets.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

enum class PetActionModes : int { FollowPlayer = 0, CollectCoins = 1, ServeRequestVIP = 2 };

using Game::Web3::SEIPets;

class PetState;

class PetController {
public:
    PetController(PetView* view, Injection::Context& parent);
    ~PetController();
    PetController(const PetController&) = delete;
    PetController& operator=(const PetController&) = delete;

    PetView* View() const { return _view.Get(); }
    Unit::UnitView* UnitView() const { return _petUnitView.Get(); }
    std::vector<AutoPlay::CashPileEntry>& CashPileData() { return _cashPileData; }
    const SEIPets& CurrentPet() const { return _currentPet; }
    // A pet below rarity 3 only follows; the pet buttons show from rarity 3.
    void SetCurrentPet(const SEIPets& pet);
    PetActionModes PetAction() const { return _petAction; }
    void SetPetAction(PetActionModes mode) { _petAction = mode; }
    bool FollowPlayer() const { return _petAction == PetActionModes::FollowPlayer; }
    bool PetButtonsShown() const { return _petButtonsShown; }
    // Raised with PetButtonsShown each time the equipped pet is set; the game screen follows it.
    Game::Core::Event<bool> PET_BUTTONS() { return Game::Core::Event<bool>(_petButtons); }
    Platform::Vector3 InitialPosition{};

    // How many supplies it carries for the player: the boost of its attribute 1 (carry) at that
    // attribute's rarity, whole items; 0 without that attribute.
    int CarryCapacity() const;
    // The slot of the index-th carried item.
    Platform::Vector3 GetInventoryPosition(int index) const;
    Platform::Vector3 GetPosition() const;
    void CheckCollectCash();
    void CheckTakeRequest();

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    PetState* CurrentState() const { return _stateManager.Current(); }

    void Dispose();

private:
    Platform::Handle<PetView> _view;
    Platform::Handle<Unit::UnitView> _petUnitView;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<PetState> _stateManager;
    std::vector<AutoPlay::CashPileEntry> _cashPileData;
    GameManager* _gameManager = nullptr;
    SEIPets _currentPet;
    PetActionModes _petAction = PetActionModes::FollowPlayer;
    bool _petButtonsShown = false;
    bool _disposed = false;
    Game::Core::OneListener<bool> _petButtons;
};

}  // namespace Game::Level
