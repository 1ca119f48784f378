#pragma once
// The view of the car park module: the car park's desk in the scene, one pool per car look (guest
// figures when the car park runs as a bar) and the pool of its receptionists.
#include <vector>

#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "game/level/places/parking/ReceptionParkingView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class ReceptionParkingModuleView : public Platform::MonoBehaviour {
public:
    // Takes the first car park view below the level.
    void Init();
    bool IsInitialized() const { return _initialized; }

    ReceptionParkingView* GetReceptionParkingView() const { return _receptionParkingView.Get(); }
    std::vector<Game::UI::Pool::ComponentPoolFactory*> Cars() const;
    Game::UI::Pool::ComponentPoolFactory* Receptionist() const { return _receptionist.Get(); }
    // Set-up from code (tests, tools).
    void SetPools(std::vector<Game::UI::Pool::ComponentPoolFactory*> cars,
                  Game::UI::Pool::ComponentPoolFactory* receptionist);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    bool _initialized = false;
    Platform::Handle<ReceptionParkingView> _receptionParkingView;
    std::vector<Platform::Handle<Game::UI::Pool::ComponentPoolFactory>> _cars;
    Platform::Handle<Game::UI::Pool::ComponentPoolFactory> _receptionist;
};

}  // namespace Game::Level
