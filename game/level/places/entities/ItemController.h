#pragma once
// A trigger spot of the level (cash pile, buy spot, supply drop, cleaning spot...): a position, a
// radius, a kind and the work left on it, with the events raised when the player stands on it or
// work on it ends. A buy spot also computes the steps in which a price is paid.
#include <memory>

#include "game/core/data/EntityType.h"
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/ItemModel.h"
#include "game/level/places/entities/ItemType.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class ItemView;

class ItemController {
public:
    using SpotEvent = Game::Core::Event<ItemController*>;

    ItemController() = default;
    ItemController(Platform::Transform* transform, float radius, ItemType type);
    virtual ~ItemController();
    ItemController(const ItemController&) = delete;
    ItemController& operator=(const ItemController&) = delete;

    ItemType Type = ItemType::None;
    Orl::EntityType EntityType = Orl::EntityType::None;
    Game::Config::InventoryType InventoryType = Game::Config::InventoryType::None;
    bool IsAvailable = false;
    int Area = 0;
    float Radius = 0;
    // Price still to pay, set by the purchase and upgrade states on every step.
    int RemainingPrice = 0;
    // Where the spot is when it has no transform (tests, spots made by code).
    Platform::Vector3 Position{};
    // The place the spot belongs to, when it has one: a spot of a place not bought is out of service
    // and is never sent supplies.
    const EntityModel* Owner = nullptr;
    bool InService() const { return !Owner || Owner->IsPurchased; }
    // Where delivered items fly to; the spot itself unless the place says otherwise.
    virtual Platform::Vector3 AimPosition() const { return GetPosition(); }

    ItemModel& Model() { return _model; }
    const ItemModel& Model() const { return _model; }
    Platform::Transform* Transform() const { return _transform.Get(); }
    virtual Platform::Vector3 GetPosition() const;

    // The amount of the next payment step (see the .cpp); callers ask only with cash and price above 0.
    int GetAmount(int cash, int price);
    int InitialPrice() const { return _initialPrice; }

    SpotEvent PLAYER_ON_ITEM() { return SpotEvent(_playerOnItem); }
    SpotEvent ITEM_FINISHED() { return SpotEvent(_itemFinished); }
    SpotEvent ITEM_FINISHED_BY_PLAYER() { return SpotEvent(_itemFinishedByPlayer); }
    SpotEvent ON_PLAYER_UNLOCK_GEM() { return SpotEvent(_onPlayerUnlockGem); }
    SpotEvent PLAYER_DO_QUEST() { return SpotEvent(_playerDoQuest); }
    SpotEvent ON_PLAYER_CLEANING_ITEM() { return SpotEvent(_onPlayerCleaningItem); }
    SpotEvent UNIT_START_ORDER_FOOD() { return SpotEvent(_unitStartOrderFood); }
    SpotEvent UNIT_LEFT_RESTAURANT() { return SpotEvent(_unitLeftRestaurant); }
    SpotEvent UNIT_LEFT_TOILET_CABINE() { return SpotEvent(_unitLeftToiletCabine); }
    SpotEvent UNIT_START_REQUEST() { return SpotEvent(_unitStartRequest); }
    SpotEvent UNIT_START_SLEEP() { return SpotEvent(_unitStartSleep); }
    SpotEvent ALL_FOOD_DELIVERED() { return SpotEvent(_allFoodDelivered); }
    // Nothing raises it yet; a used room listens so that a bot's work can end a cleaning.
    SpotEvent BOT_DO_TASK() { return SpotEvent(_botDoTask); }

    virtual void FireItemFinished() { _itemFinished.Invoke(this); }
    virtual void FireItemFinishedByPlayer() { _itemFinishedByPlayer.Invoke(this); }
    virtual void FireItemUnlockWithGem() { _onPlayerUnlockGem.Invoke(this); }
    // Called every frame while the player stands idle on the spot; raises PLAYER_ON_ITEM at most
    // once per 0.2 s of frame time, whatever the frame rate.
    virtual void FirePlayerOnItem();
    // The same with the frame time given (tests, tools).
    void FirePlayerOnItem(float deltaTime);
    void FirePlayerDoQuest() { _playerDoQuest.Invoke(this); }
    void FirePlayerCleaningItem() { _onPlayerCleaningItem.Invoke(this); }
    void FireUnitOrderFood() { _unitStartOrderFood.Invoke(this); }
    void FireUnitLeftRestaurant() { _unitLeftRestaurant.Invoke(this); }
    void FireUnitLeftToiletCabine() { _unitLeftToiletCabine.Invoke(this); }
    void FireUnitRequest() { _unitStartRequest.Invoke(this); }
    void FireUnitSleep() { _unitStartSleep.Invoke(this); }
    void FireAllFoodDelivered() { _allFoodDelivered.Invoke(this); }
    void FireBOTDoTask() { _botDoTask.Invoke(this); }

    static constexpr float kPlayerOnItemInterval = 0.2f;

protected:
    // Gives the spot's view this spot's model, so the view redraws on every change of the work left.
    // The spot lets go of it again when it goes first (the view may outlive it in the scene).
    void BindView(ItemView* view);

private:
    int _initialPrice = -1;
    Game::Core::OneListener<ItemController*> _playerOnItem, _itemFinished, _itemFinishedByPlayer,
        _onPlayerUnlockGem, _playerDoQuest, _onPlayerCleaningItem, _unitStartOrderFood, _unitLeftRestaurant,
        _unitLeftToiletCabine, _unitStartRequest, _unitStartSleep, _allFoodDelivered, _botDoTask;
    ItemModel _model;
    Platform::Handle<Platform::Transform> _transform;
    float _cashFlyToRemoveTimer = 0;
    Platform::Handle<ItemView> _boundView;
};

}  // namespace Game::Level
