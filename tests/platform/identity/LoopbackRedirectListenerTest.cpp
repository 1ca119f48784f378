// The redirect listener stops whenever it is asked to, also before its thread has begun to
// listen: a sign-in cancelled at once must not hang the game.
#include <gtest/gtest.h>

#include "platform/identity/LoopbackRedirectListener.h"

namespace {

TEST(LoopbackRedirectListener, StopsAtOnceEvenRightAfterStarting) {
    for (int i = 0; i < 50; ++i) {
        Platform::Identity::LoopbackRedirectListener listener;
        ASSERT_TRUE(listener.Start("/callback"));
        listener.Stop();
        EXPECT_FALSE(listener.Received().has_value());
    }
}

}  // namespace
