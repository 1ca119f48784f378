#pragma once
// The live events' server side. The client reports each bug it catches; the server checks the
// report (the event runs now, the player holds poison, catches come no faster than a bug can be
// sprayed), hands the player a number in the event once (the next of the event's master
// statistic, inside the store's transaction, so that racing players never share one), and counts
// the point on the player's group board. When the event has ended the player asks for the prize
// of its place on that event's own board, which is paid once. Event statistics are reserved:
// clients cannot write them.
#include <filesystem>

#include "server/backend/BackendServer.h"

namespace Server {

class LiveOpsFunctions {
public:
    // "LiveOpsReportCatch" and "LiveOpsClaimPrize" (cloud functions), the reserved statistic names
    // and the display-name rule. The prize table is read from contentDir/Configs.
    static void Register(Backend::BackendServer& server, const std::filesystem::path& contentDir);

    // The shortest time between two accepted catches of one player: a catch takes 18 sprays of
    // 0.2 s, less a margin for the report's trip.
    static constexpr int64_t kMinCatchIntervalMs = 3000;
};

}  // namespace Server
