#pragma once
// Stand-in for the web3 wallet manager: no wallet service yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Web3 {

class SEIWalletManager : public Dask::Utils::ManualSingletonMono<SEIWalletManager> {
public:
    void GetEventConfig() {}
    void CheckEmailLinked(bool) {}
};

}  // namespace Game::Web3
