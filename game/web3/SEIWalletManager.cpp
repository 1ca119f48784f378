#include "game/web3/SEIWalletManager.h"

#include <map>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/pet/PetController.h"
#include "platform/engine/GameObject.h"

namespace Game::Web3 {

REGISTER_COMPONENT(SEIWalletManager);

namespace {
Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}
int SavedPet() {
    auto* gm = LevelManager();
    return gm && gm->Model ? gm->Model->LoadPetsEquipped() : -1;
}
}  // namespace

int SEIWalletManager::EquippedPet() {
    if (IsInstanceValid()) return Instance()->_equippedPet;
    return SavedPet();
}

void SEIWalletManager::SetEquippedPet(int id) {
    if (id < 0) id = -1;
    if (IsInstanceValid()) Instance()->_equippedPet = id;
    if (auto* gm = LevelManager(); gm && gm->Model) gm->Model->SavePetsEquipped(id);
}

void SEIWalletManager::LoadLocalPets() {
    if (IsInstanceValid()) Instance()->_equippedPet = SavedPet();
}

SEIPets SEIWalletManager::LocalPet(int id) {
    SEIPets pet;
    auto* row = Orl::Config::ConfigManager::ConfigPet.GetById(id);
    if (!row) return pet;
    pet.id = id;
    pet.rarity_id = row->Rarity;
    pet.level = row->Level;
    const auto& ids = row->LstAttributeId();
    const auto& rarities = row->LstAtrributeRarirty();
    for (size_t i = 0; i < ids.size(); ++i)
        pet.attributes.push_back({ids[i], i < rarities.size() ? rarities[i] : 0});
    return pet;
}

void SEIWalletManager::SwapPets() {
    auto* gm = LevelManager();
    auto* pet = gm ? gm->PetController : nullptr;
    const int id = EquippedPet();
    if (id < 0 || !pet || !pet->View()) return;
    SEIPets record = LocalPet(id);
    // A pet the table does not know keeps its id, so the save's choice is not lost.
    record.id = id;
    pet->SetCurrentPet(record);
    pet->View()->SwapModel(id);
}

namespace {
std::map<Orl::Config::QuestProp, int>& QuestValues() {
    static std::map<Orl::Config::QuestProp, int> values;
    return values;
}
}  // namespace

void SEIWalletManager::UpdateQuestProgress(Orl::Config::QuestProp prop, int value) {
    QuestValues()[prop] = value;
}

int SEIWalletManager::QuestProgress(Orl::Config::QuestProp prop) {
    auto it = QuestValues().find(prop);
    return it == QuestValues().end() ? 0 : it->second;
}

}  // namespace Game::Web3
