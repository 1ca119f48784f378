#pragma once
// The player standing on a spot as his on-spot states count it: the spot's time runs down one frame
// at a time and, once it runs out, `finish` reports the end. After every frame the bar over the spot
// must show the share of the time still left.
#include <gtest/gtest.h>

#include <functional>

#include "game/level/places/entities/FillBarView.h"
#include "game/level/places/entities/ItemController.h"

namespace LevelTest {

// Returns the frames on which the bar was seen part-way.
inline int StandOnSpotWatchingItsBar(Game::Level::ItemController& spot, Game::Level::FillBarView& bar,
                                     const std::function<void()>& finish, const std::function<void()>& frame,
                                     float dt = 1.0f / 30) {
    int seen = 0;
    auto& model = spot.Model();
    const float nominal = model.DurationNominal;
    for (int guard = 0; model.Duration > 0 && guard < 10000; ++guard) {
        model.Duration -= dt;
        model.SetChanged();
        if (model.Duration <= 0) {
            finish();
            break;
        }
        frame();
        EXPECT_TRUE(bar.Holder() && bar.Holder()->activeSelf());
        if (bar.FillImage()) {
            EXPECT_NEAR(bar.FillImage()->fillAmount(), model.Duration / nominal, 1e-4f);
        }
        ++seen;
    }
    return seen;
}

}  // namespace LevelTest
