#pragma once
// A guest room in the world: walls per level, the interior looks, the items guests use (and the
// player and cleaners clean), the request and sleep spots in front of the door, where the guest
// stands, jumps in and bathes, and the light and sign that tell a player how the room is.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/ConstructionInsideView.h"
#include "game/level/places/entities/ItemCustomerRequestView.h"
#include "game/level/places/entities/PlaceWithItemsReusableView.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/render/ParticleSystem.h"

namespace Game::Level {

class RoomView : public PlaceWithItemsReusableView {
public:
    ConstructionInsideView* InsideWalls() const { return _insideWalls.Get(); }
    // The room's record: its number, area, prices and level table. The level's tables fill it when
    // the room is placed (the entity module), before the room is built from it.
    const Game::Config::RoomConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::RoomConfig& config) { _config = config; }
    // Set in the template; nothing of the room plays it.
    Platform::FeedbackPlayer* RoomFeedBack() const { return _roomFeedback.Get(); }
    ItemCustomerRequestView* ItemRequest() const { return _itemRequest.Get(); }
    ItemCustomerRequestView* ItemSleep() const { return _itemSleep.Get(); }
    // Points of the stay; none where the template does not place them.
    Platform::Transform* CustomerPosition() const { return _customerPosition.Get(); }
    Platform::Transform* CustomerJumpPosition() const { return _customerJumpPos.Get(); }
    Platform::Transform* CustomerBathPosition() const { return _customerBathPos.Get(); }
    // The dimmed light while a guest is inside, and the sign while the room waits for cleaning;
    // a template without them shows neither.
    void SetDarkLight(bool on);
    void SetCleaningSign(bool on);
    // On purchase and on a new interior look.
    void PlayRoomSparkle();
    void Awake() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<ConstructionInsideView> _insideWalls;
    Game::Config::RoomConfig _config;
    Platform::Handle<Platform::GameObject> _lightDark, _cleaningSign;
    Platform::Handle<Platform::Transform> _customerPosition, _customerJumpPos, _customerBathPos;
    Platform::Handle<Platform::ParticleSystem> _sparkleRoom;
    Platform::Handle<Platform::FeedbackPlayer> _roomFeedback;
    Platform::Handle<ItemCustomerRequestView> _itemRequest, _itemSleep;
};

}  // namespace Game::Level
