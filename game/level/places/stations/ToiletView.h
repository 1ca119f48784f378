#pragma once
// A toilet block in the world: its queue route, its cabins in order, the sparkle and the feedback
// played when it is bought, its cash-pile spot, and the walls and meshes of a place.
#include <vector>

#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "platform/effects/FeedbackPlayer.h"

namespace Game::Level {

class ToiletView : public PlaceWithCashPileView {
public:
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }
    const std::vector<Platform::Handle<ItemToiletCabineView>>& Items() const { return _items; }
    // Played after the sparkle when the block is bought; none in a template without one.
    Platform::FeedbackPlayer* ToiletFeedback() const { return _toiletFeedback.Get(); }
    void PlayToiletSparkle();
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemToiletCabineView>> _items;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
    Platform::Handle<Platform::FeedbackPlayer> _toiletFeedback;
};

}  // namespace Game::Level
