#pragma once
// A HUD part: drives one HUD view. Mediator<> is the base the HUD manager holds; Mediator<TView> knows
// its view type and is paired with the game view's HUD view of exactly that type.
#include <typeindex>
#include <typeinfo>

#include "game/core/ui/IHud.h"
#include "kit/core/Log.h"
#include "kit/core/injection/Inject.h"
#include "kit/utils/TypeName.h"

namespace Game::Core::UI {

template <class TView = void>
class Mediator;

template <>
class Mediator<void> : public Injection::Injectable {
public:
    virtual std::type_index ViewType() const = 0;
    // Takes the view (none accepted); std::bad_cast when it is not of the view type.
    virtual void Mediate(Game::UI::Hud::IHud* view) = 0;
    virtual void Unmediate() = 0;
    virtual void InternalShow() = 0;
    virtual void InternalHide() = 0;
};

template <class TView>
class Mediator : public Mediator<void> {
public:
    std::type_index ViewType() const override { return typeid(TView); }

    void Mediate(Game::UI::Hud::IHud* view) override {
        if (view != nullptr) {
            _view = dynamic_cast<TView*>(view);
            if (_view == nullptr) throw std::bad_cast();
        } else {
            _view = nullptr;
        }
        _isShowed = false;
    }
    void Unmediate() override { _view = nullptr; }

    // Without a view (a scene set-up error) the mediator is not shown, rather than crash.
    void InternalShow() override {
        if (!HasView("show")) return;
        _view->SetIsActive(true);
        Show();
    }
    void InternalHide() override {
        if (!HasView("hide")) return;
        _view->SetIsActive(false);
        Hide();
    }

    TView* View() const { return _view; }

protected:
    virtual void Show() = 0;
    virtual void Hide() = 0;

    TView* _view = nullptr;
    bool _isShowed = false;

private:
    bool HasView(const char* what) const {
        if (_view != nullptr) return true;
        Log::Error(std::string("Cannot ") + what + " a HUD without its view " + Utilities::TypeName<TView>());
        return false;
    }
};

}  // namespace Game::Core::UI
