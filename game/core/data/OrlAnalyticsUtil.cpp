/*
 * Maps a kind of place or staff to the code under which its income or its cost is reported. Both
 * functions are plain switches without state, and kinds that have no code give None.
 */
#include "game/core/data/OrlAnalyticsUtil.h"

namespace Orl {

// Income is credited to the kind that collects it: the car-park reception reports Parking, while
// Parking itself falls through to None.
ResourceSource OrlAnalyticsUtil::GetSourceFromEntityType(EntityType type) {
    switch (type) {
        case EntityType::Reception:
            return ResourceSource::Checkin;
        case EntityType::Room:
            return ResourceSource::Room;
        case EntityType::WC:
            return ResourceSource::WC;
        case EntityType::ReceptionParking:
            return ResourceSource::Parking;
        case EntityType::Sauna:
            return ResourceSource::Sauna;
        case EntityType::Restaurant:
            return ResourceSource::Restaurant;
        case EntityType::FishFootMassage:
            return ResourceSource::Massage;
        case EntityType::TeaRoom:
            return ResourceSource::Tearoom;
        // No place of this game pays out at a bar; the bartender's takings count as bar income.
        case EntityType::Bartender:
            return ResourceSource::Bar;
        default:
            return ResourceSource::None;
    }
}

// The kind picks the group and the action picks between its two codes: a Waiter with Unlock gives
// UnlockStaff, with Upgrade UpgradeStaff.
ResourceSink OrlAnalyticsUtil::GetSinkFromEntityType(EntityType type, ActionType action) {
    const bool unlock = action == ActionType::Unlock;
    switch (type) {
        // The reception and the car-park reception count as staff when paid for.
        case EntityType::Reception:
        case EntityType::Cleaner:
        case EntityType::Loader:
        case EntityType::ReceptionParking:
        case EntityType::Waiter:
        case EntityType::Bartender:
            return unlock ? ResourceSink::UnlockStaff : ResourceSink::UpgradeStaff;
        case EntityType::Room:
        case EntityType::WC:
        case EntityType::Sauna:
        case EntityType::Restaurant:
        case EntityType::FishFootMassage:
        case EntityType::TeaRoom:
            return unlock ? ResourceSink::UnlockRoom : ResourceSink::UpgradeRoom;
        // Areas and elevators have one code, so the action is ignored here.
        case EntityType::Area:
        case EntityType::Elevator:
            return ResourceSink::UnlockArea;
        case EntityType::Parking:
            return unlock ? ResourceSink::UnlockParking : ResourceSink::UpgradeParking;
        case EntityType::Bar:
            return unlock ? ResourceSink::UnlockBar : ResourceSink::UpgradeBar;
        // Reached by None, Utility, Soda, Bonus and VIP, and by values without a member.
        default:
            return ResourceSink::None;
    }
}

}  // namespace Orl
