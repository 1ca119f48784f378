/*
 * Turns the number of supplied cabins into what the player sees: a gauge text, a row of coals and
 * smoke. Each scene part is optional, and a missing one is skipped.
 */
#include "game/level/places/stations/SaunaView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(SaunaView);

void SaunaView::PlayToiletSparkle() {
    if (auto* sparkle = _sparkleRoom.Get()) sparkle->SetActive(true);
}

void SaunaView::OnModelChanged(int progress, int max) {
    // A full place hides its gauge; _gaugeText then keeps the last text it was given.
    _gaugeShown = progress != max;
    if (auto* holder = _progressHolder.Get()) holder->SetActive(_gaugeShown);
    if (_gaugeShown) {
        _gaugeText = progress == 0
                         ? "<color=red>" + std::to_string(progress) + "</color>/" + std::to_string(max)
                         : std::to_string(progress) + "/" + std::to_string(max);
        if (auto* text = _progressText.Get()) text->SetText(_gaugeText);
    }
    // Progress 2 lights the first two coals; with fewer coals than cabins, the progress beyond the
    // last coal does not show.
    for (std::size_t i = 0; i < _coals.size(); ++i)
        if (auto* coal = _coals[i].Get()) coal->SetActive(static_cast<int>(i) < progress);
    if (auto* smoke = _smoke.Get()) smoke->SetActive(progress > 0);
}

void SaunaView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_items", _items)
        .Field("_line", _line)
        .Field("_sparkleRoom", _sparkleRoom)
        .Field("_saunaFeedback", _saunaFeedback)
        .Field("_progressText", _progressText)
        .Field("_progressHolder", _progressHolder)
        .Field("_smoke", _smoke)
        .Field("_coals", _coals);
}

}  // namespace Game::Level
