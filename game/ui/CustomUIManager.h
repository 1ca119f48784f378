#pragma once
// One switch of the item widgets: while it is not 0, cash icons show that world's coin (the
// prestige screens grant another world's cash).
#include "kit/utils/ManualSingletonMono.h"

namespace Game::UI {

class CustomUIManager : public Dask::Utils::ManualSingletonMono<CustomUIManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    int ForceCoinSpriteForWorld = 0;
};

}  // namespace Game::UI
