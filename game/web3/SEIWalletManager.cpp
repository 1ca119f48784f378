#include "game/web3/SEIWalletManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Web3 {

REGISTER_COMPONENT(SEIWalletManager);

}  // namespace Game::Web3
