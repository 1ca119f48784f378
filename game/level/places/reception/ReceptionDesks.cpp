/*
 * Fits a level's receptionist count to the desk spots that exist and writes the result into the
 * model.
 */
#include "game/level/places/reception/ReceptionDesks.h"

#include <algorithm>

#include "game/level/places/reception/ReceptionModel.h"

namespace Game::Level {

void ReceptionDesks::FitReceptionists(ReceptionModel& model, int desks) {
    const int c = model.ReceptionistCount;
    if (c >= 1 && c <= desks) {
        model.ItemsToShow = c;
    } else if (c > desks) {
        model.ReceptionistCount = desks;
        model.ItemsToShow = desks;
    }
    // Without receptionists, a shown count of 1 still drops to 0 when `desks` is 0.
    model.ItemsToShow = std::min(model.ItemsToShow, desks);
}

}  // namespace Game::Level
