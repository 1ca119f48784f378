/*
 * Draws a fund row's marker as either full or empty, with nothing in between. Setup compares the
 * row's level with the current prestige level, special rows count as reached from the start, and a
 * level change can fill a marker but not empty it.
 */
#include "game/shop/UIFundSlider.h"

#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIFundItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundSlider);

void UIFundSlider::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_slider", _slider)
        .Field("_txtLevel", _txtLevel)
        .Field("_objGreyIcon", _objGreyIcon)
        .Field("_objYellowIcon", _objYellowIcon)
        .Field("_objSpecialIcon", _objSpecialIcon);
}

void UIFundSlider::ShowReached(bool reached) {
    _reached = reached;
    if (auto* s = _slider.Get()) s->SetFillAmount(reached ? 1.0f : 0.0f);
    if (auto* o = _objGreyIcon.Get()) o->SetActive(!reached);
    if (auto* o = _objYellowIcon.Get()) o->SetActive(reached);
}

void UIFundSlider::Setup(int index) {
    _idx = index;
    if (auto* t = _txtLevel.Get()) {
        t->gameObject()->SetActive(true);
        t->SetText(std::to_string(index + 1));
    }
    if (auto* o = _objSpecialIcon.Get()) o->SetActive(false);
    // The index counts from 0 and levels from 1: index 4 shows "5" and is filled from prestige
    // level 5 on.
    ShowReached(UIFundItem::PrestigeLevel() >= index + 1);
}

void UIFundSlider::SetupSpecialitem() {
    if (auto* t = _txtLevel.Get()) t->gameObject()->SetActive(false);
    if (auto* o = _objSpecialIcon.Get()) o->SetActive(true);
    ShowReached(true);
}

void UIFundSlider::OnLevelChanged(int prestigeLevel) {
    // Only the marker of the level just reached reacts; lower ones were already filled by Setup.
    // Special rows do not set _idx, but a match changes nothing there, as they are filled already.
    if (prestigeLevel == _idx + 1) ShowReached(true);
}

}  // namespace Game::Shop
