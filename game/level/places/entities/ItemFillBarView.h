#pragma once
// A spot view with a fill bar: the bar shows while work is left on the spot, fills with the share
// left, sparkles when the work is done, and faces the camera. Like the place HUDs it does its
// per-frame work on one frame in five, with a random phase per view.
#include "game/level/places/entities/FillBarView.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class ItemFillBarView : public ItemView {
public:
    FillBarView* FillBar() const { return _fillBar.Get(); }
    int RandomIdx() const { return _randomIdx; }

    void Awake() override;
    void Update() override;
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    void OnModelChanged(ItemModel* model) override;

    Platform::Handle<FillBarView> _fillBar;
    int _randomIdx = 0;

private:
    // The reception desk's check-in tutorial follows its bar, once the world's scene data are in.
    void FollowCheckinTutorial(float duration);
    Platform::Async::Routine WaitThenFollowCheckinTutorial(float duration);
};

}  // namespace Game::Level
