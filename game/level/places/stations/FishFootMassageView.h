#pragma once
// The fish foot massage in the world: its basin seats and towel shelves in order, its cash-pile
// spot, and the towel gauge (shelves with towels out of all, one towel object per full shelf).
#include <string>
#include <vector>

#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class FishFootMassageView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemToiletCabineView>>& SeatItems() const { return _seatItems; }
    const std::vector<Platform::Handle<ItemToiletCabineView>>& TowelItems() const { return _towelItems; }
    void OnModelChanged(int progress, int max);
    const std::string& GaugeText() const { return _gaugeText; }
    bool GaugeShown() const { return _gaugeShown; }
    void PlayToiletSparkle();
    // Played after the sparkle when the place is bought; none in a template without one.
    Platform::FeedbackPlayer* SaunaFeedback() const { return _saunaFeedback.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }

private:
    Platform::Handle<RouteView> _line;
    std::vector<Platform::Handle<ItemToiletCabineView>> _seatItems, _towelItems;
    Platform::Handle<Platform::UI::Text> _progressText;
    Platform::Handle<Platform::GameObject> _progressHolder, _sparkleRoom;
    Platform::Handle<Platform::FeedbackPlayer> _saunaFeedback;
    std::vector<Platform::Handle<Platform::GameObject>> _towels;
    std::string _gaugeText;
    bool _gaugeShown = false;
};

}  // namespace Game::Level
