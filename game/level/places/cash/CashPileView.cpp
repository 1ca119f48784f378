/*
 * Turns a place's cash amount into a number of packs and raises an event for each pack that should
 * fly in or out. A model change reaches UpdatePile or UpdateMessyPile, which compare the wanted
 * count with the size of _cashes. Nothing here adds to or removes from _cashes, so the listener
 * must keep it current or the next difference will be wrong. Falling cash goes through
 * TriggerMoneyFlyToPlayer, which also times the haptic waves, and then starts the sound.
 */
#include "game/level/places/cash/CashPileView.h"

#include <cmath>

#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game::Level {

REGISTER_COMPONENT(CashPileView);

namespace {

using Platform::Async::Task;

Task<void> MoneySoundRoutine(Platform::Async::CancellationToken token) {
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyblow");
    co_await Platform::Async::Delay(400, token);
    // The manager is fetched anew after the wait, since a pointer taken before it might no longer
    // hold.
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfly");
}

// With a delay of 0.1 the blow comes at 100 ms, the money-in buzz at 900 ms and its stop at 1300
// ms.
Task<void> HapticRoutine(float delay, Platform::Async::CancellationToken token) {
    using Game::Services::GlobalEffectManager;
    using Game::Services::VibrateType;
    co_await Platform::Async::Delay(static_cast<int>(delay * 1000), token);
    if (auto* fx = GlobalEffectManager::Instance()) fx->VibrateHaptic(VibrateType::MoneyBlow);
    co_await Platform::Async::Delay(800, token);
    if (auto* fx = GlobalEffectManager::Instance()) fx->VibrateHaptic(VibrateType::MoneyIn);
    co_await Platform::Async::Delay(400, token);
    if (auto* fx = GlobalEffectManager::Instance()) fx->StopHaptic(VibrateType::MoneyIn);
}

}  // namespace

void CashPileView::VisitFields(Platform::FieldVisitor& v) {
    int pileType = static_cast<int>(_pileType);
    v.Field("_cashSpawnPoint", _cashSpawnPoint)
        .Field("_marker", _marker)
        .Field("cashFlyDirections", cashFlyDirections)
        .Field("_pileType", pileType);
    // The visitor works on an int copy, so it must be written back; 0 becomes Messy and every
    // other number Order.
    _pileType = pileType == 0 ? PileType::Messy : PileType::Order;
}

void CashPileView::Awake() {
    if (auto* marker = _marker.Get()) marker->SetActive(false);
}

void CashPileView::SetFlyDirections(std::vector<Platform::Transform*> directions) {
    cashFlyDirections.clear();
    for (auto* d : directions) cashFlyDirections.emplace_back(d);
}

// Only the ordered pile uses the model's SpawnPosition; the messy one throws along its directions
// instead.
void CashPileView::OnModelChanged(EntityModel* model) {
    if (!model) return;
    if (_pileType == PileType::Order)
        UpdatePile(static_cast<int64_t>(model->Cash), model->SpawnPosition);
    else if (_pileType == PileType::Messy)
        UpdateMessyPile(static_cast<int64_t>(model->Cash));
}

void CashPileView::UpdatePile(int64_t newCash, Vector3 startPosition) {
    // A model change that left the cash alone stops here, so no pack flies twice for the same
    // amount.
    if (newCash == _cash) return;
    _cash = newCash;
    // One pack stands for 3 cash, rounded down: 100 cash wants 33 packs, and with 30 lying there,
    // slots 30 to 32 are filled.
    const int target = static_cast<int>(static_cast<float>(newCash) / 3.0f);
    if (static_cast<int>(_packPositions.size()) < target) GeneratePackPosition(target);
    const int current = static_cast<int>(_cashes.size());
    int change = target - current;
    // Above the limit the pile is only topped up to 60. Going from 300 to 200 cash with 60 packs
    // still wants 66, so the change is 0 and nothing flies.
    if (target > kMaxOrderPacks) {
        change = kMaxOrderPacks - current;
        if (change < 0) return;
    }
    if (change > 0) {
        // A start position of practically zero length counts as unset, and the notes then come
        // from the pile's own spawn point.
        const Vector3 start = startPosition.sqrMagnitude() < 1e-10f ? _cashSpawnPoint : startPosition;
        for (int n = current; n < current + change && n < static_cast<int>(_packPositions.size()); ++n)
            _cashFlyToPile.Invoke(this, _packPositions[static_cast<size_t>(n)], start);
    } else if (change < 0) {
        TriggerMoneyFlyToPlayer(current, change);
        PlayMoneySound();
    }
}

// Here one pack stands for one unit of cash, and the packs have no fixed slots.
void CashPileView::UpdateMessyPile(int64_t newCash) {
    if (newCash == _cash) return;
    _cash = newCash;
    const int target = static_cast<int>(static_cast<float>(newCash));
    const int current = static_cast<int>(_cashes.size());
    const int change = target - current;
    if (change == 0) return;
    if (change < 0) {
        TriggerMoneyFlyToPlayer(current, change);
        PlayMoneySound();
        return;
    }
    // Checked after the falling case, so a full pile can still pay out but takes no new throws.
    if (current > kMaxMessyPacks) return;
    const int directions = static_cast<int>(cashFlyDirections.size());
    if (directions == 0) return;
    int index = directions < 2 ? 0 : Platform::Random::Range(0, directions - 1);
    // Throws are fewer than the missing packs: 7 missing gives 4. The loop also stops at the
    // number of directions, so no entry is used twice in one call.
    const int throws = change / 2 + 1;
    for (int count = 0; count < throws && count < directions; ++count) {
        _cashFlyToPileMessy.Invoke(this, cashFlyDirections[static_cast<size_t>(index)].Get(), 0);
        index = (index + 1) % directions;
    }
}

Platform::Vector3 CashPileView::FirstPlacePos() const {
    // The offsets centre the grid on the pile: columns lie at -0.55, 0 and +0.55, rows at -0.275
    // and +0.275.
    Vector3 p = transform() ? transform()->position() : Vector3{};
    return {p.x - 0.55f, p.y + 0.075f, p.z - 0.275f};
}

void CashPileView::GeneratePackPosition(int packs) {
    _packPositions.clear();
    const Vector3 first = FirstPlacePos();
    for (int i = 0; i < packs && i < kMaxLayers * 6; ++i) {
        const int layer = i / 6;
        const int k = i % 6;
        const int row = k / 3;
        const int c = k % 3;
        const int column = row == 0 ? c : 2 - c;
        _packPositions.push_back({first.x + 0.55f * static_cast<float>(column),
                                  first.y + 0.15f * static_cast<float>(layer),
                                  first.z + 0.55f * static_cast<float>(row)});
    }
}

// Packs leave from the highest index down, in waves of a fifth of the count before the change.
// With 30 packs all leaving, five waves of 6 start at 0 to 0.4 s. Below 5 packs the wave size is 0
// and each pack forms its own wave.
void CashPileView::TriggerMoneyFlyToPlayer(int packs, int change) {
    const int n = std::abs(change);
    const int waveSize = packs / 5;
    float delay = 0;
    int index = packs - 1;
    int count = 0;
    _lastHapticDelays.clear();
    for (int i = 0; i < n; ++i) {
        _cashFlyToPlayer.Invoke(this, index, delay);
        ++count;
        if (count >= waveSize) {
            delay += 0.1f;
            // The delay has already been raised, so the haptic for the wave leaving at 0 starts at
            // 0.1 s. A last wave that is not full gets none.
            StartHaptic(delay);
            count = 0;
        }
        --index;
    }
}

void CashPileView::PlayMoneySound() {
    Platform::Async::CancellationToken::Use use(_routines.Token());
    MoneySoundRoutine(_routines.Token()).Forget();
}

void CashPileView::StartHaptic(float delay) {
    _lastHapticDelays.push_back(delay);
    Platform::Async::CancellationToken::Use use(_routines.Token());
    HapticRoutine(delay, _routines.Token()).Forget();
}

}  // namespace Game::Level
