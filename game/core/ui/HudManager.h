#pragma once
// Creates HUD mediators on demand and pairs each with the game view's HUD view of its view type: one
// single HUD at a time, any number of additional ones.
//
// A hidden mediator is released at the next drain of the main-thread queue, not inside the call:
// a HUD usually hides itself from its own button handler.
#include <memory>
#include <vector>

#include "game/core/ui/IHud.h"
#include "game/core/ui/Mediator.h"
#include "kit/core/injection/Injector.h"

namespace Game::Managers {

class HudManager : public Injection::Injectable {
public:
    using Mediator = Game::Core::UI::Mediator<>;

    template <class T, class... Args>
    T& ShowSingle(Args&&... args) {
        if (_openedHud) HideSingle();
        auto created = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *created;
        _openedHud = created;
        Open(ref);
        return ref;
    }

    void HideSingle();

    template <class T, class... Args>
    T& ShowAdditional(Args&&... args) {
        auto created = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *created;
        Open(ref);
        _additionalHuds.push_back(std::move(created));
        return ref;
    }

    // Hides every open additional HUD of type T, the latest first.
    template <class T>
    void HideAdditional() {
        for (std::size_t i = _additionalHuds.size(); i-- > 0;) {
            if (i >= _additionalHuds.size()) continue;
            if (dynamic_cast<T*>(_additionalHuds[i].get()) == nullptr) continue;
            std::shared_ptr<Mediator> hud = _additionalHuds[i];
            _additionalHuds.erase(_additionalHuds.begin() + static_cast<std::ptrdiff_t>(i));
            Close(std::move(hud));
        }
    }

    Mediator* OpenedHud() const { return _openedHud.get(); }
    std::size_t AdditionalCount() const { return _additionalHuds.size(); }

private:
    void Open(Mediator& mediator);
    void Close(std::shared_ptr<Mediator> mediator);
    Game::UI::Hud::IHud* FindView(const Mediator& mediator) const;

    Game::UI::Hud::IHudViews* _gameView = nullptr;
    Injection::Injector* _injector = nullptr;
    std::shared_ptr<Mediator> _openedHud;
    std::vector<std::shared_ptr<Mediator>> _additionalHuds;

    INJECT_FIELDS(_gameView, _injector)
};

}  // namespace Game::Managers
