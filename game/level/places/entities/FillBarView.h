#pragma once
// A world-space bar over a spot that shows the work left on it (cleaning, a guest's wait). Its spot
// view drives it; the bar itself only holds its parts.
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Game::Level {

// A toilet's bar also shows its marker while work is left.
enum class FillbarType : int { Toilet = 0, Else = 1 };

class FillBarView : public Platform::MonoBehaviour {
public:
    FillbarType fillbarType = FillbarType::Else;

    Platform::GameObject* Holder() const { return _holder.Get(); }
    Platform::GameObject* Marker() const { return _marker.Get(); }
    Platform::UI::Image* FillImage() const { return _fillImage.Get(); }
    Platform::UI::Canvas* Canvas() const { return _canvas.Get(); }
    Platform::ParticleSystem* Sparkle() const { return _sparkle.Get(); }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _holder, _marker;
    Platform::Handle<Platform::UI::Image> _fillImage;
    Platform::Handle<Platform::UI::Canvas> _canvas;
    Platform::Handle<Platform::ParticleSystem> _sparkle;
};

}  // namespace Game::Level
