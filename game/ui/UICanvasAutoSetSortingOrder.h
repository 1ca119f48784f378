#pragma once
// Puts a canvas on a named sorting layer with the order of one of the game's UI layers.
#include <string>

#include "game/core/util/OrlUtil.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Canvas.h"

namespace Orl {

class UICanvasAutoSetSortingOrder : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    Platform::Handle<Platform::UI::Canvas> _canvas;
    std::string _layerName = "UI";
    OrlUILayer _layer = OrlUILayer::SceneBg;
};

}  // namespace Orl
