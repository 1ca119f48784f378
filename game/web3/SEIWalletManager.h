#pragma once
// Stand-in for the web3 wallet manager: no wallet service yet. It does the least the level needs of
// it: the equipped pet is the player's saved choice ("PetsEquipped"), and its record comes from the
// pet table; there are no pets on the device to load.
#include "game/core/config/QuestProp.h"
#include "game/web3/SEIPets.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Web3 {

class SEIWalletManager : public Dask::Utils::ManualSingletonMono<SEIWalletManager> {
public:
    void GetEventConfig() {}
    void CheckEmailLinked(bool) {}

    // The equipped pet's id; below 0 when none. The wallet in the scene holds it; without one (a level
    // run on its own) the saved choice answers.
    static int EquippedPet();
    // Equips that pet (-1: none) and keeps the choice in the save.
    static void SetEquippedPet(int id);
    // Pets are not kept on the device; the equipped one is the save's choice, read when a level's pet
    // is made.
    static void LoadLocalPets();
    // The wallet record of the pet of that id; id -1 when the pet table has no such row.
    static SEIPets LocalPet(int id);
    // With a pet equipped and the level's pet there: the pet takes its record and wears its model.
    static void SwapPets();

    // The level reports wallet-quest progress here (the prestige levels of worlds 1 and 2); with no
    // wallet service yet the last value of each quest is kept for it to send once it comes.
    static void UpdateQuestProgress(Orl::Config::QuestProp prop, int value);
    // The last value reported for the quest; 0 when none was.
    static int QuestProgress(Orl::Config::QuestProp prop);

private:
    int _equippedPet = -1;
};

}  // namespace Game::Web3
