/*
 * Runs the closing steps of a purchase and reports the spend. Finish goes through sound, haptic,
 * log and chemicals in that order, and calls LogSpend for the third; callers with a closing of
 * their own can call LogSpend directly, with a sink from Sink.
 */
#include "game/level/places/entities/PlacePurchase.h"

#include <string>

#include "game/core/config/OrlDefine.h"
#include "game/core/level/LevelServices.h"
#include "game/core/model/GameModel.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/audio/AudioManager.h"

namespace Game::Level::PlacePurchase {

Orl::ResourceSink Sink(Orl::EntityType type, Orl::OrlAnalyticsUtil::ActionType action) {
    return Orl::OrlAnalyticsUtil::GetSinkFromEntityType(type, action);
}

// The balance is read from the saved model at this moment, so the price has to be taken off before
// the call for the log to show the cash left.
void LogSpend(Game::Domain::GameModel& saved, int price, Orl::ResourceSink sink) {
    Game::LevelServices::ResourceAnalytics->LogResourceSpend(std::to_string(saved.LoadLvl()), price,
                                                             saved.MoorvaleCash(), Game::CurrencyType::Cash,
                                                             sink, Orl::ResourceCategory::Continuity);
}

void Finish(Game::Domain::GameModel& saved, int price, Orl::ResourceSink sink, Steps steps) {
    if (steps.sound)
        if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfinish");
    if (steps.haptic)
        if (auto* effects = Game::Services::GlobalEffectManager::Instance())
            effects->VibrateHaptic(Game::Services::VibrateType::EndAction);
    // No flag covers the log: a caller that turns off all three steps still reports its spend.
    LogSpend(saved, price, sink);
    if (steps.chemicals && Game::LiveOps::LiveOpsManager::IsInstanceValid())
        Game::LiveOps::LiveOpsManager::Instance()->OnEventAddChemicals(
            Orl::OrlDefine::ChemicalsAddedPerUnlock);
}

}  // namespace Game::Level::PlacePurchase
