/*
 * Runs the life of a HUD mediator: inject, pair with a view, show, and later hide, unpair and
 * release.
 */
#include "game/core/ui/HudManager.h"

#include <typeinfo>

#include "platform/engine/MainThread.h"

namespace Game::Managers {

void HudManager::HideSingle() {
    if (!_openedHud) return;
    // The member is emptied before Close runs, so code called while hiding sees no open HUD and a
    // nested HideSingle returns at once.
    std::shared_ptr<Mediator> hud = std::move(_openedHud);
    _openedHud.reset();
    Close(std::move(hud));
}

void HudManager::Open(Mediator& mediator) {
    // Injection comes first so that the mediator's fields are set before its Show runs.
    if (_injector != nullptr) _injector->Inject(&mediator);
    mediator.Mediate(FindView(mediator));
    mediator.InternalShow();
}

void HudManager::Close(std::shared_ptr<Mediator> mediator) {
    // Hiding needs the view, so it must come before Unmediate clears it.
    mediator->InternalHide();
    mediator->Unmediate();
    Platform::MainThread::Post([released = std::move(mediator)] {});
}

Game::UI::Hud::IHud* HudManager::FindView(const Mediator& mediator) const {
    if (_gameView == nullptr) return nullptr;
    const std::type_index wanted = mediator.ViewType();
    // Compares the view's exact runtime type, so a class derived from the wanted view does not
    // match.
    for (auto* view : _gameView->AllHuds())
        if (view != nullptr && std::type_index(typeid(*view)) == wanted) return view;
    return nullptr;
}

}  // namespace Game::Managers
