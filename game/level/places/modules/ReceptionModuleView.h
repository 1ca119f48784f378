#pragma once
// The view of the reception module: the reception in the scene, one pool of guest figures per look
// and the pool of receptionist figures.
#include <vector>

#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "game/level/places/reception/ReceptionView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class ReceptionModuleView : public Platform::MonoBehaviour {
public:
    // Takes the first reception view below the level.
    void Init();
    bool IsInitialized() const { return _initialized; }

    ReceptionView* GetReceptionView() const { return _receptionView.Get(); }
    std::vector<Game::UI::Pool::ComponentPoolFactory*> Customers() const;
    Game::UI::Pool::ComponentPoolFactory* Receptionist() const { return _receptionist.Get(); }
    // Set-up from code (tests, tools).
    void SetPools(std::vector<Game::UI::Pool::ComponentPoolFactory*> customers,
                  Game::UI::Pool::ComponentPoolFactory* receptionist);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    bool _initialized = false;
    Platform::Handle<ReceptionView> _receptionView;
    std::vector<Platform::Handle<Game::UI::Pool::ComponentPoolFactory>> _customers;
    Platform::Handle<Game::UI::Pool::ComponentPoolFactory> _receptionist;
};

}  // namespace Game::Level
