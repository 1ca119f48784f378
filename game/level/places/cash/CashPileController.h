#pragma once
// Pairs a place's cash pile with the place's model: from then on the pile follows the model.
#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class CashPileController {
public:
    CashPileController(CashPileView* view, EntityModel* model) : _view(view), _model(model) {
        if (view) view->SetModel(model);
    }
    CashPileView* View() const { return _view; }
    EntityModel* Model() const { return _model; }

private:
    CashPileView* _view;
    EntityModel* _model;
};

// A place's pile as the cash module registers it: the pile, the spot the player stands near, and
// the model whose Cash the pile shows.
struct CashPileBinding {
    CashPileView* View = nullptr;
    class ItemController* Spot = nullptr;
    EntityModel* Model = nullptr;
};

}  // namespace Game::Level
