#pragma once
// Base of every place controller listed in the registry's Entities. It owns its model; a place
// with its own model type hands it to the constructor, and Model reads it as the common part.
#include <memory>
#include <vector>

#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/EntityUpdatableController.h"
#include "game/level/places/entities/PlaceDelays.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Transform;
}

namespace Game::Level {

struct CashPileBinding;

class EntityController : public EntityUpdatableController {
    std::unique_ptr<EntityModel> _ownedModel;

public:
    EntityController() : EntityController(std::make_unique<EntityModel>()) {}
    explicit EntityController(std::unique_ptr<EntityModel> model)
        : _ownedModel(std::move(model)), Model(*_ownedModel) {}
    EntityController(const EntityController&) = delete;
    EntityController& operator=(const EntityController&) = delete;
    ~EntityController() override = default;

    EntityModel& Model;
    // The configured number of the place (its view's configuration).
    int Number = 0;
    // The camera turns by this sign while the player is near (copied from the view).
    int CameraAngleSign = 0;
    // Where the registry measures the place from when it has no transform (tests, staff).
    Platform::Vector3 Position{};
    // Timed steps of the place's purchase and upgrade; they end with the place.
    PlaceDelays Delays;

    // The place's scene transform; none for registry-only entries.
    virtual Platform::Transform* Transform() const { return nullptr; }
    virtual Platform::Vector3 GetPosition() const { return Position; }
    virtual void Dispose() {}
    // The cash piles of a paying place (a restaurant has one per table), for the cash module.
    virtual void CollectCashPiles(std::vector<CashPileBinding>& out) { (void)out; }
};

}  // namespace Game::Level
