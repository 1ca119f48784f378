#pragma once
// The shop's road to its server functions (catalogue, order, grant, finish, token purchase): a POST
// to the game's web-function host as the signed-in player. The answer is handed back whole; it is
// not passed to the save owner's grant receiver, because the shop's one grant path applies it.
#include "game/shop/IAPManager.h"

namespace Game::Shop {

IAPManager::FunctionCaller ShopHostCaller();

}  // namespace Game::Shop
