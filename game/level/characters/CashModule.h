#pragma once
// The level's cash flow: registers every paying place's pile, moves a pile's takings into the
// current world's wallet when the player comes near (every 0.2 s), picks up notes lying on the floor
// (every other frame), and flies the notes that show all of it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/Module.h"
#include "game/level/characters/CashModuleView.h"
#include "game/level/characters/cash/CashController.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class VIPController;

class CashModule : public Module<CashModuleView> {
public:
    explicit CashModule(CashModuleView* view) : Module(view) {}
    ~CashModule() override;
    void Initialize() override;
    void Dispose() override;
    CashModuleView* View() const { return _view; }

    // A new note at the position, from the current world's pool; none when the pool is missing.
    CashController* Cash(Platform::Vector3 position);
    void AddCashPile(CashPileView* view, ItemController* spot, EntityModel* model);

    // Handlers (public: the VIP and other parts raise them).
    void OnTick();
    void HalfSecondTick();
    void CashFlyToFloor(Platform::Vector3 start, Platform::Vector3 end, int value);
    void CashFlyToPile(CashPileView* view, Platform::Vector3 end, Platform::Vector3 start);
    void CashFlyToPileMessy(CashPileView* view, Platform::Transform* flyDirection, int delayMs);
    void CashFlyToPlayer(CashPileView* view, int index, float delay);
    void CashFlyToRemove(Platform::Vector3 end);
    void CollectFromAllCashPile();
    void OnRemoveCash(CashController* note);

    // The collection of one pile; true when it held cash.
    bool CollectPile(CashPileView* view);

    const std::vector<CashController*>& TempCashes() const { return _tempCashes; }
    const std::vector<CashController*>& FloorCashes() const { return _floorCashes; }
    size_t PileCount() const { return _piles.size(); }
    // Money moved into the wallet by this module since the level started (what the books compare).
    int64_t CollectedTotal() const { return _collectedTotal; }
    // Notes alive (in flight, on piles, on the floor).
    size_t LiveNotes() const { return _notes.size(); }

private:
    struct Pile {
        Platform::Handle<CashPileView> view;
        ItemController* spot;
        std::unique_ptr<CashPileController> controller;
    };

    Platform::Vector3 PlayerPosition() const;
    float CollectRadius() const;
    void CreditWallet(int64_t amount);
    void CollectFloorNote(CashController* note);
    Platform::Async::Task<void> CashFlyToPileMessyAsync(CashPileView* view, Platform::Transform* direction,
                                                        int delayMs);
    Platform::Async::Task<void> CashFlyToRemoveAsync(Platform::Vector3 end);
    Platform::Async::Task<void> PlayHapticVIPCoins();
    void Track(CashController* note);

    GameManager* _gameManager = nullptr;
    VIPController* _vip = nullptr;
    Injection::Context* _context = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    std::vector<Pile> _piles;
    std::vector<CashController*> _tempCashes;
    std::vector<CashController*> _floorCashes;
    std::unordered_map<CashController*, std::unique_ptr<CashController>> _notes;
    float _cashPileRadius = 1;
    int _world = 1;
    int64_t _collectedTotal = 0;
    uint64_t _frame = 0;
    bool _initialized = false;
    bool _disposed = false;
    // Payment hops and thrown notes wait on real time; they end with the module.
    Platform::Async::CancellationScope _scope;

    INJECT_FIELDS(_gameManager, _context, _timer)
};

}  // namespace Game::Level
