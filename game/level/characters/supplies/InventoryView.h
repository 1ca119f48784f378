#pragma once
// A carried supply item's scene object (a roll of paper, a bag of coal...).
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class InventoryView : public Platform::MonoBehaviour {
public:
    Platform::Vector3 Position() const { return const_cast<InventoryView*>(this)->transform()->position(); }
    void SetPosition(Platform::Vector3 p) { transform()->SetPosition(p); }
};

}  // namespace Game::Level
