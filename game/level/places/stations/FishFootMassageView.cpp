/*
 * Shows the towel gauge, one towel object per stocked shelf and the unlock sparkle, and names its
 * fields to the visitor.
 */
#include "game/level/places/stations/FishFootMassageView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(FishFootMassageView);

void FishFootMassageView::OnModelChanged(int progress, int max) {
    // Hidden once all shelves are stocked; otherwise 1 of 2 reads 1/2, and 0 of 2 has its 0 in
    // red. While hidden, the text keeps its last value.
    _gaugeShown = progress != max;
    if (auto* holder = _progressHolder.Get()) holder->SetActive(_gaugeShown);
    if (_gaugeShown) {
        _gaugeText = progress == 0
                         ? "<color=red>" + std::to_string(progress) + "</color>/" + std::to_string(max)
                         : std::to_string(progress) + "/" + std::to_string(max);
        if (auto* text = _progressText.Get()) text->SetText(_gaugeText);
    }
    // Runs with the gauge hidden too, or the last refilled shelf would not get its towel back.
    for (std::size_t i = 0; i < _towels.size(); ++i)
        if (auto* towel = _towels[i].Get()) towel->SetActive(static_cast<int>(i) < progress);
}

void FishFootMassageView::PlayToiletSparkle() {
    if (auto* sparkle = _sparkleRoom.Get()) sparkle->SetActive(true);
}

void FishFootMassageView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_line", _line)
        .Field("_seatItems", _seatItems)
        .Field("_towelItems", _towelItems)
        .Field("_progressText", _progressText)
        .Field("_progressHolder", _progressHolder)
        .Field("_sparkleRoom", _sparkleRoom)
        .Field("_saunaFeedback", _saunaFeedback)
        .Field("_towels", _towels);
}

}  // namespace Game::Level
