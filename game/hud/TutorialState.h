#pragma once
// One step of the tutorial: an object in the level holding its marks. The controller switches
// it on and completes it.
#include <vector>

#include "game/hud/TutorialView.h"

namespace Game::UI {

class TutorialCtl;

class TutorialState : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(TutorialCtl* controller);

    bool IsCompleted() const { return _completed; }
    void SetCompleted(bool completed) { _completed = completed; }
    bool IsSetup() const { return _isSetup; }
    TutorialCtl* Controller() const { return _controller.Get(); }
    std::vector<TutorialView*> Views() const;

private:
    bool _completed = false;
    std::vector<Platform::Handle<TutorialView>> _views;
    Platform::Handle<TutorialCtl> _controller;
    bool _isSetup = false;
};

}  // namespace Game::UI
