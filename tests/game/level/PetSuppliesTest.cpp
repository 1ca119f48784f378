// The pet's side of the supply room: a following pet is filled before the player, shows its items
// stacked above it and gives first; a pet serving requests takes request supplies by itself and
// brings them to the guest. The fault mended here: a serving pet (which has no capacity) took any
// supply it stood by, so a pet waiting beside the toilet-paper spot piled up paper without end; it
// now takes only the kinds guests ask for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameView.h"
#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/pet/PetStates.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/services/AdsManager.h"
#include "game/web3/SEIWalletManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/TweenManager.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/game/level/SupplyRoomSupport.h"

using namespace Game::Level;
using Kind = Game::Config::InventoryType;
using Platform::Vector3;

namespace {

// A place's spot that used up its supply and asks for one more, free to be served.
struct Spot : LevelTest::WaitingSpot {
    Spot(Kind kind, Vector3 at) : WaitingSpot(kind, at, 1, true) {}
};

Game::Config::RoomConfig RoomCfg() {
    Game::Config::RoomConfig c;
    c.Number = 1;
    c.Area = 1;
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 1, 1.7f, 20, 60, 10}};
    return c;
}

class PetSuppliesTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Orl::Config::ConfigManager::Init();
        LevelFixture::SetUp();
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        config.UtilityItemRadius = 0.5f;
        config.PlayerInventoriesMax = 3;
        config.DefaultDistanceTarget = 0.2f;
        gm->Player.SetBuffs(&player);
        LevelTest::OpenFirstArea(*gm, area1);

        const auto supplies = LevelTest::CreateSupplyRoom();
        root = supplies.root;
        moduleView = supplies.moduleView;
        room = supplies.room;
        // The supply room stands in the level, where the pet looks for it.
        context->Install(root->AddComponent<LevelView>());
        context->Install(root->AddComponent<Game::UI::GameView>());
        paper = AddSupplySpot(ItemType::GetInventory, Kind::ToiletPaper, {0, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::SodaCan, {3, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::Onigiri, {3, 0, 1.5f});
        AddSupplySpot(ItemType::DropInventory, Kind::None, {6, 0, 0});
        for (Kind kind : {Kind::ToiletPaper, Kind::SodaCan, Kind::Onigiri})
            LevelTest::AddSupplyPool(moduleView, kind);
        moduleView->SetUtilityView(room);
        room->SetUp();

        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Pet0");
        ASSERT_TRUE(tmpl);
        petView = Platform::Object::Instantiate(*tmpl, nullptr)->GetComponent<PetView>();
        ASSERT_TRUE(petView);
        pet = std::make_unique<PetController>(petView, *context);
        gm->PetController = pet.get();

        module = std::make_unique<UtilityModule>(moduleView);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
        // The module hides the paper spot until a toilet is bought.
        paper->gameObject()->SetActive(true);
    }
    void TearDown() override {
        if (module) module->Dispose();
        module.reset();
        if (pet) pet->Dispose();
        pet.reset();
        for (auto& r : rooms) r->Dispose();
        rooms.clear();
        guests.clear();
        gm->Rooms.clear();
        gm->PetController = nullptr;
        gm->Areas.clear();
        Dask::Core::Seams::ResetAll();
        Platform::Tweening::TweenManager::Instance().KillAll();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    ItemUtilityView* AddSupplySpot(ItemType type, Kind kind, Vector3 at) {
        auto* spot = LevelTest::AddSupplySpot(room, type, kind, at);
        if (kind == Kind::SodaCan || kind == Kind::Onigiri) {
            auto* marker = Platform::GameObject::Create("Marker");
            marker->transform()->SetParent(spot->transform());
            spot->SetItemMarker(marker);
        }
        return spot;
    }
    // Equips the pet of that table row and lets it come out with the given job.
    void Equip(int id, PetActionModes job) {
        gm->Model->SavePetsEquipped(id);
        Seconds(1);
        ASSERT_TRUE(PetIn<PetIdleState>());
        pet->SetPetAction(job);
    }
    void PutPet(Vector3 at) { pet->UnitView()->transform()->SetPosition(at); }
    RoomController& AskingRoom(Kind kind, Vector3 at) {
        auto r = std::make_unique<RoomController>(nullptr, RoomCfg(), 1, *context);
        r->Position = at;
        r->Number = 1;
        gm->Rooms.push_back(r.get());
        r->Initialize();
        r->Model.IsPurchased = true;
        guests.push_back(std::make_unique<Unit::UnitController>(nullptr, *context));
        r->customerUnit = guests.back().get();
        r->customerUnit->haveRequest = true;
        r->ItemRequestController()->TargetInventory = kind;
        rooms.push_back(std::move(r));
        return *rooms.back();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Platform::Application::Step();
            Frame();
        }
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) Frame(1.0);
    }
    template <class S>
    bool PetIn() const {
        return pet->CurrentState() && typeid(*pet->CurrentState()) == typeid(S);
    }
    std::vector<Kind> Kinds(const UtilityModule::Items& items) const {
        std::vector<Kind> kinds;
        for (auto* item : items) kinds.push_back(item->Type());
        return kinds;
    }

    LevelTest::StandInPlayer player{{100, 0, 100}};
    AreaController area1;
    Platform::GameObject* root = nullptr;
    UtilityModuleView* moduleView = nullptr;
    UtilityView* room = nullptr;
    ItemUtilityView* paper = nullptr;
    PetView* petView = nullptr;
    std::unique_ptr<PetController> pet;
    std::unique_ptr<UtilityModule> module;
    std::vector<std::unique_ptr<RoomController>> rooms;
    std::vector<std::unique_ptr<Unit::UnitController>> guests;
};

TEST_F(PetSuppliesTest, TheCarryCapacityComesFromTheEquippedPetsCarryAttributeAtItsRarity) {
    // Rows of the pet table: (id, carry while following).
    const std::pair<int, int> rows[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {6, 2}};
    for (auto [id, carry] : rows) {
        gm->Model->SavePetsEquipped(id);
        Game::Web3::SEIWalletManager::SwapPets();
        pet->SetPetAction(PetActionModes::FollowPlayer);
        EXPECT_EQ(module->PetCapacity(), carry) << "pet " << id;
        if (pet->CurrentPet().rarity_id >= 3) {
            pet->SetPetAction(PetActionModes::CollectCoins);
            EXPECT_EQ(module->PetCapacity(), 0) << "pet " << id << " on another job carries nothing for him";
        }
    }
    gm->Model->SavePetsEquipped(-1);
    EXPECT_EQ(module->PetCapacity(), 0) << "no pet equipped";
}

TEST_F(PetSuppliesTest, AFollowingPetIsFilledFirstShowsItsStackAndGivesFirstAtTheDisposalSpot) {
    Equip(3, PetActionModes::FollowPlayer);  // carries 2
    PutPet({0, 0, -1});
    player.position = {0.3f, 0, 0};
    Run(4);
    EXPECT_EQ(module->PetInventories().size(), 2u) << "the pet first, up to its carry";
    EXPECT_EQ(module->PlayerInventories().size(), 3u) << "then the player, up to his";
    EXPECT_EQ(gm->Model->InventoryTypes.size(), 3u) << "only the player's hands are mirrored in the save";

    // The stack rides on the pet as it moves.
    PutPet({5, 0, 5});
    Run(0.5);
    for (int i = 0; i < 2; ++i) {
        const Vector3 at = module->PetInventories()[i]->View()->Position();
        EXPECT_LT(Vector3::Distance(at, pet->GetInventoryPosition(i)), 0.05f) << "slot " << i;
    }

    // Throwing away: the pet's top item goes first, even when it has switched to another job.
    pet->SetPetAction(PetActionModes::CollectCoins);
    player.position = {6, 0, 0};
    Run(0.3);
    EXPECT_EQ(module->PetInventories().size(), 1u);
    EXPECT_EQ(module->PlayerInventories().size(), 3u);
    Run(3);
    EXPECT_TRUE(module->PetInventories().empty());
    EXPECT_TRUE(module->PlayerInventories().empty());
    EXPECT_TRUE(gm->Model->InventoryTypes.empty());
}

// Hands full after a pick-up, emptied at the disposal spot, emptied by the last delivery: each is a
// natural pause for a break-time interstitial. Only the player's hands count, not the pet's.
TEST_F(PetSuppliesTest, FullOrEmptiedHandsAreBreakTimes) {
    auto* ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
    const auto moments = [ads](int count, const char* last) {
        EXPECT_EQ(ads->interBreakTimeRequests, count);
        EXPECT_EQ(ads->lastBreakTimeMoment, last);
    };
    Equip(3, PetActionModes::FollowPlayer);  // carries 2
    PutPet({0, 0, -1});
    player.position = {0.3f, 0, 0};
    Run(1.2);
    ASSERT_EQ(module->PetInventories().size(), 2u);
    moments(0, "");  // the pet full, the player's hands not yet
    Run(3);
    ASSERT_EQ(module->PlayerInventories().size(), 3u);
    moments(1, "Nhan hang day");

    player.position = {6, 0, 0};
    Run(1.5);
    moments(1, "Nhan hang day");  // the pet's two and the player's first two thrown away
    Run(2);
    ASSERT_TRUE(module->PlayerInventories().empty());
    moments(2, "Bo hang xong");

    player.position = {0.3f, 0, 0};
    Run(4);
    moments(3, "Nhan hang day");
    player.position = {100, 0, 100};
    Spot cabin(Kind::ToiletPaper, {0, 0, 8});
    for (int delivery = 1; delivery <= 5; ++delivery) {
        module->HandleInventoryPlayer(&cabin.spot, Kind::ToiletPaper, cabin.spot.GetPosition());
        Run(0.5);
        if (delivery < 5) moments(3, "Nhan hang day");
    }
    EXPECT_EQ(cabin.finished, 5);
    moments(4, "Giao hang xong");
}

TEST_F(PetSuppliesTest, AtAPlaceTheEquippedPetGivesBeforeThePlayer) {
    Equip(3, PetActionModes::FollowPlayer);
    player.position = {0.3f, 0, 0};
    Run(4);
    ASSERT_EQ(module->PetInventories().size(), 2u);
    player.position = {100, 0, 100};

    // A cabin takes from the pet whatever its job; a table or an area only from a following pet.
    Spot cabin(Kind::ToiletPaper, {0, 0, 8});
    pet->SetPetAction(PetActionModes::CollectCoins);
    module->HandleInventoryPlayer(&cabin.spot, Kind::ToiletPaper, cabin.spot.GetPosition());
    Run(0.5);
    EXPECT_EQ(cabin.finished, 1);
    EXPECT_EQ(module->PetInventories().size(), 1u);
    EXPECT_EQ(module->PlayerInventories().size(), 3u);

    Spot areaSpot(Kind::ToiletPaper, {0, 0, 9});
    module->HandleListInventoryPlayer({&areaSpot.spot}, areaSpot.spot.GetPosition());
    Run(0.5);
    EXPECT_EQ(module->PetInventories().size(), 1u) << "a pet on another job keeps its items here";
    EXPECT_EQ(module->PlayerInventories().size(), 2u);
    pet->SetPetAction(PetActionModes::FollowPlayer);
    module->HandleListInventoryPlayer({&areaSpot.spot}, areaSpot.spot.GetPosition());
    Run(0.5);
    EXPECT_TRUE(module->PetInventories().empty());
    EXPECT_EQ(module->PlayerInventories().size(), 2u);
    EXPECT_EQ(areaSpot.finished, 2);
    EXPECT_EQ(gm->Model->InventoryTypes.size(), 2u);
}

TEST_F(PetSuppliesTest, AServingPetTakesOneOfEachAskedForKindNearItAndNeverOtherSupplies) {
    Equip(4, PetActionModes::ServeRequestVIP);
    PutPet({0.2f, 0, 0});
    Run(2);
    EXPECT_TRUE(module->PetInventories().empty()) << "toilet paper is no request: it takes none";
    PutPet({3, 0, -0.5f});
    Run(1);
    EXPECT_TRUE(module->PetInventories().empty()) << "nobody asks for soda: its marker is hidden";
    room->ToggleRequestUtilityMarker(Kind::SodaCan, true);
    room->ToggleRequestUtilityMarker(Kind::Onigiri, true);

    // Beside the soda spot (onigiri 1.5 further): the nearest request kind, once only.
    PutPet({3, 0, -0.5f});
    Run(2);
    EXPECT_EQ(Kinds(module->PetInventories()), std::vector<Kind>{Kind::SodaCan});
    PutPet({3, 0, 2.5f});
    Run(2);
    EXPECT_EQ(Kinds(module->PetInventories()), (std::vector<Kind>{Kind::SodaCan, Kind::Onigiri}));
    PutPet({3, 0, 5});
    Run(1);
    EXPECT_EQ(module->PetInventories().size(), 2u) << "beyond 2.0 of every spot nothing more";

    // A following pet does not help itself: the player's standing at the spot fills it.
    pet->SetPetAction(PetActionModes::FollowPlayer);
    PutPet({3, 0, 0});
    Run(1);
    EXPECT_EQ(module->PetInventories().size(), 2u);
    EXPECT_EQ(module->SupplyBooks().taken, 2);
}

TEST_F(PetSuppliesTest, TheTakeRequestErrandFetchesTheAskedKindAndServesTheGuestFromThePet) {
    RoomController& asking = AskingRoom(Kind::Onigiri, {-6, 0, 4});
    room->ToggleRequestUtilityMarker(Kind::SodaCan, false);
    room->ToggleRequestUtilityMarker(Kind::Onigiri, true);
    int served = 0;
    asking.ItemRequestController()->ITEM_FINISHED() +=
        Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++served; });
    Equip(4, PetActionModes::ServeRequestVIP);
    Run(0.3);
    ASSERT_TRUE(PetIn<PetTakeRequestState>());
    auto* errand = static_cast<PetTakeRequestState*>(pet->CurrentState());
    ASSERT_TRUE(errand->Supply());
    EXPECT_EQ(errand->Supply()->Inventory(), Kind::Onigiri);

    // At the spot it waits while the supply room hands it the onigiri, then takes it to the guest.
    PutPet(errand->Supply()->Position());
    Run(1);
    EXPECT_EQ(Kinds(module->PetInventories()), std::vector<Kind>{Kind::Onigiri});
    PutPet(asking.ItemRequestController()->AimPosition());
    Run(1);
    EXPECT_EQ(served, 1) << "the guest is served from the pet's stack";
    EXPECT_TRUE(module->PetInventories().empty());
    EXPECT_TRUE(module->PlayerInventories().empty());
    EXPECT_EQ(module->SupplyBooks().used, 1);
    asking.customerUnit = nullptr;
}

// The level unloads while the pet waits at the supply spot: its pending half-second wait dies with
// it, so nothing runs on the freed pet and the guest is not served.
TEST_F(PetSuppliesTest, ThePetsWaitAtTheSupplySpotEndsWithTheLevel) {
    RoomController& asking = AskingRoom(Kind::Onigiri, {-6, 0, 4});
    room->ToggleRequestUtilityMarker(Kind::SodaCan, false);
    room->ToggleRequestUtilityMarker(Kind::Onigiri, true);
    int served = 0;
    asking.ItemRequestController()->ITEM_FINISHED() +=
        Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++served; });
    Equip(4, PetActionModes::ServeRequestVIP);
    Run(0.3);
    ASSERT_TRUE(PetIn<PetTakeRequestState>());
    auto* errand = static_cast<PetTakeRequestState*>(pet->CurrentState());
    ASSERT_TRUE(errand->Supply());
    PutPet(errand->Supply()->Position());
    for (int i = 0; i < 20 && !errand->AtSupply(); ++i) Run(0.05);
    ASSERT_TRUE(errand->AtSupply()) << "the pet waits at the spot";
    // The level's end, in its order: the modules, then the entities.
    module->Dispose();
    module.reset();
    gm->PetController = nullptr;
    pet->Dispose();
    pet.reset();
    Run(1);
    EXPECT_EQ(served, 0);
    asking.customerUnit = nullptr;
}

}  // namespace
