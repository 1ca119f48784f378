#pragma once
// The root view of a world scene: the level modules' views sit on it or below it.
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class LevelView : public Platform::MonoBehaviour {
public:
    // The view of type V on this object or below it (inactive ones included), none when absent.
    template <class V>
    V* GetView() const {
        return GetComponentInChildren<V>(true);
    }
};

}  // namespace Game::Level
