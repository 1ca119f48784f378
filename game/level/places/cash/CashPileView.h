#pragma once
// The takings of a paying place shown as packs of notes beside it. The view only decides how many
// packs should lie there and raises events; the cash module makes the flying notes and keeps the
// pack list in step.
#include <cstdint>
#include <vector>

#include "game/core/BehaviourWithModel.h"
#include "game/level/places/cash/PileType.h"
#include "game/level/places/entities/EntityModel.h"
#include "kit/core/timer/OneListener.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class CashController;

class CashPileView : public ::Core::BehaviourWithModel<EntityModel> {
public:
    using Vector3 = Platform::Vector3;

    static constexpr int kMaxOrderPacks = 60;
    static constexpr int kMaxMessyPacks = 50;
    static constexpr int kMaxLayers = 11;

    Game::Core::Event<CashPileView*, Vector3, Vector3> CASH_FLY_TO_PILE() {
        return Game::Core::Event<CashPileView*, Vector3, Vector3>(_cashFlyToPile);
    }
    Game::Core::Event<CashPileView*, Platform::Transform*, int> CASH_FLY_TO_PILE_MESSY() {
        return Game::Core::Event<CashPileView*, Platform::Transform*, int>(_cashFlyToPileMessy);
    }
    Game::Core::Event<CashPileView*, int, float> CASH_FLY_TO_PLAYER() {
        return Game::Core::Event<CashPileView*, int, float>(_cashFlyToPlayer);
    }

    std::vector<CashController*>& Cashes() { return _cashes; }
    PileType TypeOfPile() const { return _pileType; }
    void SetPileType(PileType type) { _pileType = type; }
    void SetCashSpawnPoint(Vector3 point) { _cashSpawnPoint = point; }
    void SetFlyDirections(std::vector<Platform::Transform*> directions);
    int64_t ShownCash() const { return _cash; }

    void UpdatePile(int64_t newCash, Vector3 startPosition);
    void UpdateMessyPile(int64_t newCash);
    void GeneratePackPosition(int packs);
    Vector3 GetPackPosition(int index) const { return _packPositions.at(static_cast<size_t>(index)); }
    Vector3 FirstPlacePos() const;
    void TriggerMoneyFlyToPlayer(int packs, int change);

    // Delays (seconds) of the haptic waves started by the last TriggerMoneyFlyToPlayer.
    const std::vector<float>& LastHapticDelays() const { return _lastHapticDelays; }

    void Awake() override;
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    void OnModelChanged(EntityModel* model) override;

private:
    void PlayMoneySound();
    void StartHaptic(float delay);

    Vector3 _cashSpawnPoint{};
    Game::Core::OneListener<CashPileView*, Vector3, Vector3> _cashFlyToPile;
    Game::Core::OneListener<CashPileView*, Platform::Transform*, int> _cashFlyToPileMessy;
    Game::Core::OneListener<CashPileView*, int, float> _cashFlyToPlayer;
    Platform::Handle<Platform::GameObject> _marker;
    std::vector<Vector3> _packPositions;
    std::vector<Platform::Handle<Platform::Transform>> cashFlyDirections;
    std::vector<CashController*> _cashes;
    int64_t _cash = 0;
    PileType _pileType = PileType::Order;
    std::vector<float> _lastHapticDelays;
    // The sound and haptic routines end with the pile.
    Platform::Async::CancellationScope _routines;
};

}  // namespace Game::Level
