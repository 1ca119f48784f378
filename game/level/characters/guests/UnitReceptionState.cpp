/*
 * Parks the receptionist with its agent off and keeps its skin in step with the game's skin event
 * until the state is disposed. Without a figure it returns before subscribing.
 */
#include "game/level/characters/guests/UnitReceptionState.h"

#include "game/level/characters/guests/UnitStaffView.h"

namespace Game::Level::Unit {

void UnitReceptionState::Initialize() {
    auto* view = _unit->View();
    if (!view) return;
    if (auto* agent = view->Agent()) agent->SetEnabled(false);
    view->SetLayerWeight(0);
    view->PlayIdleAnimation();
    view->transform()->SetEulerAngles({0, 180, 0});
    _gameManager->ON_CHANGE_SKIN() += {this, &UnitReceptionState::OnChangeSkin};
    // The event reports only later changes, so the saved skin is applied once by hand.
    OnChangeSkin(
        static_cast<SkinName>(_gameManager->Model->LoadCurrentSkins(Orl::Config::SkinTypes::Receptionist)));
}

void UnitReceptionState::OnChangeSkin(SkinName skin) {
    if (auto* staff = dynamic_cast<UnitStaffView*>(_unit->View())) staff->SwitchSkin(skin);
}

void UnitReceptionState::Dispose() {
    _gameManager->ON_CHANGE_SKIN() -= {this, &UnitReceptionState::OnChangeSkin};
}

}  // namespace Game::Level::Unit
