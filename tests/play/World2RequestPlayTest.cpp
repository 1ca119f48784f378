// World 2 played headless on the real content: a guest checked in by the receptionist asks for an
// item, the kind he asks for shows its marker at world 2's supply room, and automatic play fetches it
// there and serves him. Before world 2 had a supply room every request there was dropped.
#include <gtest/gtest.h>

#include <regex>

#include "game/level/characters/PlayerController.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "tests/play/BootSupport.h"

using Game::States::GamePlayState;
using namespace Game::Level;

namespace {

class World2Request : public PlayTest::BootFixture {
protected:
    // Items handed to guests and places so far, from the run summary's supply books.
    static int SuppliesUsed() {
        std::smatch m;
        const std::string books = Platform::RunSummary::Get("supplies");
        if (!std::regex_match(books, m, std::regex("(\\d+)/(\\d+)/(\\d+)/(\\d+)"))) return 0;
        return std::stoi(m[2]);
    }
};

TEST_F(World2Request, AGuestsRequestIsFetchedFromTheSupplyRoomAndServed) {
    // A player in world 2 with the reception at level 1 (one receptionist) and the free first room.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":2}");
    Platform::PlayerPrefs::SetInt("LvlHotel2Reception0", 1);
    auto* start = Boot();
    ASSERT_TRUE(start);
    ASSERT_TRUE(RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }));
    ASSERT_EQ(GamePlayState::moorvaleNum, 2);
    auto gm = GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm && gm->Player.get());
    ASSERT_TRUE(gm->Utility && gm->Utility->View()) << "world 2 has its supply room";
    const auto& requestSpots = gm->Utility->View()->DctRequestUtil();
    ASSERT_EQ(requestSpots.size(), 3u);

    gm->Player->StartAutoPlay();
    bool asked = false, markerShown = false;
    onFrame = [&] {
        for (auto* room : gm->Rooms) {
            if (!room) continue;
            // World 2 has no cleaner: a used room is cleaned as a cleaner would, so guests keep coming.
            if (dynamic_cast<RoomUsedState*>(room->CurrentState()))
                for (const auto& item : room->Items())
                    if (item && item->Model().Duration > 0) item->FireItemFinished();
            if (room->customerUnit && room->customerUnit->haveRequest && room->ItemRequestController()) {
                asked = true;
                auto it = requestSpots.find(room->ItemRequestController()->TargetInventory);
                markerShown = markerShown || (it != requestSpots.end() && it->second->IsMarkerShown());
            }
        }
    };
    // Requests come once the reception's counter has run its three minutes.
    EXPECT_TRUE(RunUntil([&] { return asked && SuppliesUsed() >= 1; }, 60 * 320, 240))
        << "asked=" << asked << " " << Platform::RunSummary::ToLine();
    EXPECT_TRUE(markerShown) << "the asked-for kind's marker shows at the supply room";
    onFrame = nullptr;
}

}  // namespace
