// The wallet's equipped pet: the wallet in the scene holds it, starting with none; a level's pet
// loads it from the saved choice, and equipping keeps the choice for the next start.
#include <gtest/gtest.h>

#include "game/core/util/OrlUtil.h"
#include "game/web3/SEIWalletManager.h"
#include "platform/engine/GameObject.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using Game::Web3::SEIWalletManager;

namespace {

// Runs the wallet against a level's model. No wallet is placed by default, since one test needs
// the scene without it.
class SEIWalletManagerTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SEIWalletManager::ResetForTests();
        // The lambda reads gm when it is called, so the seam follows the fixture's current manager
        // instead of a pointer copied here.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
    }
    // The wallet goes first, while the level and the seam it may use still exist.
    void TearDown() override {
        if (holder) Platform::Object::DestroyImmediate(holder);
        SEIWalletManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        LevelFixture::TearDown();
    }
    void PlaceWallet() {
        holder = Platform::GameObject::Create("Wallet");
        holder->AddComponent<SEIWalletManager>();
        ASSERT_TRUE(SEIWalletManager::IsInstanceValid());
    }
    Platform::GameObject* holder = nullptr;
};

TEST_F(SEIWalletManagerTest, TheWalletHoldsTheEquippedPetLoadedFromTheSaveAndEquippingIsSaved) {
    // The save holds 4 before the wallet appears, yet the wallet answers -1 until LoadLocalPets
    // copies the choice over.
    gm->Model->SavePetsEquipped(4);
    PlaceWallet();
    EXPECT_EQ(SEIWalletManager::EquippedPet(), -1) << "none until a pet is loaded";
    SEIWalletManager::LoadLocalPets();
    EXPECT_EQ(SEIWalletManager::EquippedPet(), 4);

    SEIWalletManager::SetEquippedPet(2);
    EXPECT_EQ(SEIWalletManager::EquippedPet(), 2);
    EXPECT_EQ(gm->Model->LoadPetsEquipped(), 2) << "kept for the next start";
    // Negative ids are folded into -1 both in the wallet and in the save.
    SEIWalletManager::SetEquippedPet(-7);
    EXPECT_EQ(SEIWalletManager::EquippedPet(), -1) << "any id below 0 is none";
    EXPECT_EQ(gm->Model->LoadPetsEquipped(), -1);
}

// With no wallet in the scene, reading and equipping both go straight to the save, and an empty
// save reads as -1.
TEST_F(SEIWalletManagerTest, WithoutAWalletTheSavedChoiceAnswers) {
    EXPECT_EQ(SEIWalletManager::EquippedPet(), -1);
    gm->Model->SavePetsEquipped(3);
    EXPECT_EQ(SEIWalletManager::EquippedPet(), 3);
    SEIWalletManager::SetEquippedPet(5);
    EXPECT_EQ(gm->Model->LoadPetsEquipped(), 5);
}

}  // namespace
