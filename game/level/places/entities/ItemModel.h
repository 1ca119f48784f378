#pragma once
// The work left on a trigger spot: the owner counts Duration down and signals a change.
#include "kit/core/Observable.h"

namespace Game::Level {

class ItemModel : public ::Core::Observable {
public:
    float Duration = 0;
    float DurationNominal = 0;
};

}  // namespace Game::Level
