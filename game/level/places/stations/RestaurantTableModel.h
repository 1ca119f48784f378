#pragma once
// One restaurant table's model: the cash its own pile shows (saved under "Cash" + the table id).
#include "game/level/places/stations/RestaurantModel.h"

namespace Game::Level {

class RestaurantTableModel : public RestaurantModel {
public:
    using RestaurantModel::RestaurantModel;
};

}  // namespace Game::Level
