#pragma once
// A sauna or a tea room in the world (its entity type tells which): its cabins in order, its queue
// route, the sparkle and the feedback played when it is bought, and a supply gauge: cabins with
// visits left out of all, a bar, coal pieces and smoke.
#include <string>
#include <vector>

#include "game/level/places/entities/PlaceWithCashPileView.h"
#include "game/level/places/reception/RouteView.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class SaunaView : public PlaceWithCashPileView {
public:
    const std::vector<Platform::Handle<ItemToiletCabineView>>& Items() const { return _items; }
    // The queue route in front of the place; none when the place takes no queue.
    RouteView* Line() const { return _line.Get(); }
    // Played after the sparkle when the place is bought; none in a template without one.
    Platform::FeedbackPlayer* SaunaFeedback() const { return _saunaFeedback.Get(); }
    void PlayToiletSparkle();
    // progress = cabins with visits left, max = all cabins.
    void OnModelChanged(int progress, int max);
    const std::string& GaugeText() const { return _gaugeText; }
    bool GaugeShown() const { return _gaugeShown; }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<ItemToiletCabineView>> _items;
    Platform::Handle<RouteView> _line;
    Platform::Handle<Platform::GameObject> _sparkleRoom;
    Platform::Handle<Platform::FeedbackPlayer> _saunaFeedback;
    Platform::Handle<Platform::UI::Text> _progressText;
    Platform::Handle<Platform::GameObject> _progressHolder, _smoke;
    std::vector<Platform::Handle<Platform::GameObject>> _coals;
    std::string _gaugeText;
    bool _gaugeShown = false;
};

}  // namespace Game::Level
