// How many desk spots open for a level's receptionists, the rule the reception and the car park
// share: never more than there are spots, and a level past the spots keeps only as many
// receptionists as there are spots to stand at.
#include <gtest/gtest.h>

#include "game/level/places/reception/ReceptionDesks.h"
#include "game/level/places/reception/ReceptionModel.h"

using Game::Level::ReceptionDesks;
using Game::Level::ReceptionModel;

TEST(ReceptionDesks, OneSpotOpensPerReceptionistUpToTheSpotsThereAre) {
    struct Case {
        int receptionists, shownBefore, desks;
        int receptionistsAfter, shownAfter;
    } cases[] = {
        {2, 1, 3, 2, 2},  // each receptionist gets a spot
        {3, 1, 3, 3, 3},  // every spot taken
        {5, 1, 3, 3, 3},  // more than the spots: cut to the spots
        {0, 1, 3, 0, 1},  // none hired: the player's own spot stays open
        {0, 1, 0, 0, 0},  // no spot at all: nothing opens
        {2, 4, 1, 1, 1},  // a spot fewer than shown before (a desk without its queue)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receptionists << " receptionists, " << c.desks << " desks");
        ReceptionModel model("Hotel1Reception0", 0, Orl::EntityType::Reception, {});
        model.ReceptionistCount = c.receptionists;
        model.ItemsToShow = c.shownBefore;
        ReceptionDesks::FitReceptionists(model, c.desks);
        EXPECT_EQ(model.ReceptionistCount, c.receptionistsAfter);
        EXPECT_EQ(model.ItemsToShow, c.shownAfter);
    }
}
