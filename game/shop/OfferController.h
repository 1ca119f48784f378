#pragma once
// Stand-in for the timed offer loop: no offers yet.
#include "kit/utils/SingletonMono.h"

namespace Game::Shop {

class OfferController : public Dask::Utils::SingletonMono<OfferController> {
public:
    void Load() {}
    void Initialize() {}
    void ToggleUIOfferButton() {}
};

}  // namespace Game::Shop
