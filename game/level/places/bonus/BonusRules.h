#pragma once
// What the bonus pick-ups ask of the world: its number and progress, which places are bought, the
// reception's level, the live event, and the daily-quest report of a taken bonus.
#include <functional>
#include <string>
#include <vector>

#include "game/core/config/IRemoteSettings.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/data/EntityType.h"
#include "game/level/places/bonus/ILiveEventStatus.h"
#include "kit/core/seams/Seam.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class EntityController;

struct BonusRules {
    // Whether a live event runs.
    static Dask::Core::Seam<ILiveEventStatus> LiveEvent;
    // The remote settings the pick-ups read.
    static Dask::Core::Seam<Brisko::Analytics::IRemoteSettings> RemoteSettings;
    static int Remote(Brisko::Analytics::RemoteConfigKey key, int fallback);

    static int World(const GameManager& gm);
    static int Progress(const GameManager& gm);
    // The saved flag of the world's place of that kind and number ("Hotel1WC1").
    static bool IsPlaceBought(const GameManager& gm, Orl::EntityType type, int number);
    static int ReceptionLvl(const GameManager& gm);
    static bool IsLiveEventOn();
    // The highest configured number among the bought places of the list; 0 when none is bought.
    template <class T>
    static int HighestBought(const std::vector<T*>& places) {
        int limit = 0;
        for (auto* p : places)
            if (p && IsBought(*p) && NumberOf(*p) > limit) limit = NumberOf(*p);
        return limit;
    }
    // The number a spawn point's name gives ("Spawn_3" -> 3); 0 when its second part is not one.
    static int SpawnPointNumber(const std::string& name);
    static void ReportDailyQuest(const char* quest, int id);
    // The shop's premium-pack entitlement (its mount, and a speed buff that never runs out).
    static bool HasPremiumPack();

private:
    static bool IsBought(const EntityController& place);
    static int NumberOf(const EntityController& place);
};

}  // namespace Game::Level
