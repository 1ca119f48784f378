#pragma once
// A bug of the live event, placed from the world layout: the area it belongs to, the four corners
// of its patch, the holder of the event's bug model, the poison icon over it, the out-of-poison
// marker and the capture circle; the fill bar shows the catching time left.
#include <vector>

#include "game/level/places/entities/ItemFillBarView.h"
#include "platform/engine/Handle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace Game::LiveOps {

using Game::Level::ItemFillBarView;

class BugView : public ItemFillBarView {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // Draws nothing from the game's random source: bugs are placed in every level, also in runs
    // without an event, and must not move the draws of the rest of the level.
    void Awake() override {}

    // The running event's model goes in the holder, its poison icon over the bug (true: every pass
    // of the manager that finds an event); false changes nothing.
    void ChangeCurrentMainModel(bool active);
    void ShowOutOfPoison(bool show);
    void ShowCircleIndicator(bool show);

    int Area() const { return _area; }
    Platform::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }
    // The bug's position for the reach test.
    Platform::Transform* Tranform() const;
    Platform::GameObject* Circle() const { return _circle.Get(); }
    const std::vector<Platform::Handle<Platform::Transform>>& SpawnPositions() const { return _lstSpawnPos; }

    int _area = 0;
    Platform::Handle<Platform::NavMeshAgent> _navMeshAgent;
    Platform::Handle<Platform::UI::Image> _imgLiveOpsItem1;
    Platform::Handle<Platform::GameObject> _objOutOfPoison;
    Platform::Handle<Platform::GameObject> _circle;
    Platform::Handle<Platform::Transform> _mainModelContainer;
    Platform::Handle<Platform::Transform> _container;
    std::vector<Platform::Handle<Platform::Transform>> _lstSpawnPos;
    Platform::Handle<Platform::ParticleSystem> _capturedParticle;
};

}  // namespace Game::LiveOps
