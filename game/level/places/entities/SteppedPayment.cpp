/*
 * Takes one instalment from the wallet and keeps the spot, the saved model and the caller's
 * remaining sum in step with it.
 */
#include "game/level/places/entities/SteppedPayment.h"

#include "game/core/level/GameManager.h"
#include "game/level/places/entities/ItemController.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level {

bool SteppedPayment::Step(GameManager& gameManager, ItemController& spot, int& remaining, bool& playedSfx,
                          Platform::Vector3 flyTarget) {
    spot.RemainingPrice = remaining;
    int32_t& wallet = gameManager.Model->MoorvaleCash();
    if (remaining <= 0 || wallet <= 0) return false;
    const int amount = spot.GetAmount(wallet, remaining);
    // Both ratios must pass 3.75. With 100 left and 1000 in the wallet, a step of 25 gives 4 and
    // flies bills again, while a step of 30 gives 3.33 and does not.
    const bool bigStep =
        static_cast<double>(remaining) / amount > 3.75 && static_cast<double>(wallet) / amount > 3.75;
    if (!playedSfx || bigStep) {
        if (!playedSfx) {
            if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfly");
            playedSfx = true;
        }
        if (auto* effects = Game::Services::GlobalEffectManager::Instance())
            effects->VibrateHaptic(Game::Services::VibrateType::MoneyOut);
        gameManager.FireFlyToRemoveCash(flyTarget);
    }
    // The wallet is a reference to the model's own number, so it has to go down before the model
    // is saved.
    wallet = Game::Domain::GameModel::SaturatingAdd(wallet, -static_cast<int64_t>(amount));
    gameManager.Model->SetChanged();
    gameManager.Model->Save();
    remaining -= amount;
    spot.RemainingPrice = remaining;
    return remaining <= 0;
}

}  // namespace Game::Level
