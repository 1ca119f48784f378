#pragma once
// A sauna or a tea room in the world (its entity type tells which): the cabins of a toilet block
// plus a supply gauge: cabins with visits left out of all, a bar, coal pieces and smoke.
#include <string>

#include "game/level/places/stations/ToiletView.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class SaunaView : public ToiletView {
public:
    // progress = cabins with visits left, max = all cabins.
    void OnModelChanged(int progress, int max);
    const std::string& GaugeText() const { return _gaugeText; }
    bool GaugeShown() const { return _gaugeShown; }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::UI::Text> _progressText;
    Platform::Handle<Platform::GameObject> _progressHolder, _smoke;
    std::vector<Platform::Handle<Platform::GameObject>> _coals;
    std::string _gaugeText;
    bool _gaugeShown = false;
};

}  // namespace Game::Level
