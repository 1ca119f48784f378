#pragma once
// The executable's headless run, in this process: the same services, store, seed, clock and
// lockstep as `moorvale --headless`, so that touches fed here at a frame are the touches a script
// replays at that frame there. Frames are stepped by the test; its own per-frame code runs as a
// main-thread poller, where the executable's script player feeds its events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/Session.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/ui/PointerScript.h"
#include "server/backend/BackendServices.h"
#include "server/backend/FunctionHost.h"
#include "tests/play/BootSupport.h"

namespace PlayTest {

class AppRunFixture : public BootFixture {
protected:
    void TearDown() override {
        EndApp();
        BootFixture::TearDown();
    }

    // Starts the game as the executable does, through the executable's own session, up to the
    // point where it starts its input script; `beforeBoot` runs once the services are up.
    Game::GameStartBehaviour* StartApp(unsigned seed, const std::function<void()>& beforeBoot = {}) {
        App::SessionOptions options;
        options.headless = true;
        options.seed = seed;
        _session = std::make_unique<App::Session>(std::move(options));
        EXPECT_TRUE(_session->Start());
        auto* host = Server::Backend::BackendServices::Host();
        if (!host || !host->IsRunning()) ADD_FAILURE() << "the function host did not start";
        if (beforeBoot) beforeBoot();
        EXPECT_TRUE(_session->Boot());
        auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>();
        EXPECT_NE(start, nullptr);
        return start;
    }
    // Runs a per-frame routine where the executable plays its script (none: stop it).
    void SetPoller(std::function<void()> poll) {
        if (_poller) Platform::MainThread::RemovePoller(_poller);
        _poller = poll ? Platform::MainThread::AddPoller(std::move(poll)) : 0;
    }
    void EndApp() {
        if (!_session) return;
        SetPoller({});
        _session->SettleSaves();
        _session.reset();
    }

private:
    std::unique_ptr<App::Session> _session;
    int _poller = 0;
};

}  // namespace PlayTest
