#pragma once
// The fish foot massage: a guest takes a towel (one use of that shelf), sits on a random free basin
// seat for the stay and pays when it gets up; the seat is then dirty until cleaned. A shelf serves
// FishFootMassageVisitsCountMax guests, then needs one towel.
#include <memory>
#include <vector>

#include "game/level/places/stations/CabinStationController.h"
#include "game/level/places/stations/FishFootMassageModel.h"
#include "game/level/places/stations/FishFootMassageView.h"
#include "game/level/places/stations/StationStates.h"

namespace Game::Level {

class FishFootMassageController : public StationController {
public:
    // The states reach into the spots, which go with this class: end them first.
    ~FishFootMassageController() override { Dispose(); }
    FishFootMassageController(FishFootMassageView* view, const Game::Config::FishFootMassageConfig& config,
                              Injection::Context& parent, int seatsWithoutView = 0,
                              int towelsWithoutView = 0);

    FishFootMassageModel* Massage() const { return _model; }
    FishFootMassageView* View() const { return _view.Get(); }
    void CollectCashPiles(std::vector<CashPileBinding>& out) override;
    CabineMap& CabinesMap() { return _cabinesMap; }
    CabineMap& TowelControllerDictionary() { return _itemTowelControllersMap; }

    // The first towel shelf with towels, but only while a seat is free; else none.
    ItemToiletController* GetAvailableCabine() const;
    // A free seat drawn at random, or none.
    ItemToiletController* GetAvailableSeat() const;
    // Indices of the seats that are taken or dirty, in seat order (what "UsedSeat" keeps).
    std::vector<int> GetUsedCabineIndex() const;
    int GetCountAvailableTowel() const;
    void ChangeModel();

    void Initialize() override;
    std::string BreakText() const override { return "Mua FishFoot"; }
    ProgressActionType UnlockAction() const override { return ProgressActionType::FishFootMassageUnlock; }
    std::string UnlockEntityText() const override;
    void SwitchToPurchasedState() override;
    void OnUnlocked() override;
    int UnlockTutorialStep() const override;
    // A first foot massage: the camera comes slowly onto its seats from far out, closes in on them
    // in two stages and then moves on to the tutorial's pointer.
    void ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                      const Game::UI::GameView* from) override;
    static constexpr int kUnlockForceSpeed = 5;
    static constexpr float kSecondZoomDelay = 1.5f, kThirdZoomDelay = 1.0f;
    bool ZoomsInForSale() const override { return true; }

private:
    FishFootMassageModel* _model = nullptr;
    Platform::Handle<FishFootMassageView> _view;
    std::vector<std::unique_ptr<ItemToiletController>> _seats, _towelSpots;
    CabineMap _cabinesMap, _itemTowelControllersMap;
};

class FishFootMassagePurchasedState : public StationState {
public:
    void Initialize() override;
    void Dispose() override;

    void SetCabineAvailable(ItemToiletController* seat);
    void SetCabineUsed(ItemToiletController* seat);
    void SetTowelAvailable(ItemToiletController* towel);
    void SetTowelUsed(ItemToiletController* towel);
    void OnUnitLeftToiletCabine(ItemController* spot);
    void OnItemFinished(ItemController* spot);
    void OnItemFinishedByPlayer(ItemController* spot) { OnItemFinished(spot); }
    void OnToiletPaperDelivered(ItemController* spot);
    void OnPlayerDoQuest(ItemController* spot);
    // The queue's first guest takes a towel once a towel and a seat are free.
    void CheckIfCustomerCanProceedToilet();

private:
    FishFootMassageController& Owner() const { return static_cast<FishFootMassageController&>(*_station); }
    void OnLvlChanged(int level);
    Game::Config::GameConfig* _config = nullptr;
    INJECT_FIELDS_BASE(StationState, _config)
};

}  // namespace Game::Level
