#pragma once
// A level module: a plain object built around one view of the scene, injected and initialised by the
// play state and disposed when the level ends. Module<> is the base every module list holds;
// Module<TView> adds the view.
#include <memory>
#include <vector>

#include "kit/core/IDisposable.h"
#include "kit/core/injection/Injector.h"

namespace Game::Level {

template <class TView = void>
class Module;

template <>
class Module<void> : public Game::Core::IDisposable, public Injection::Injectable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

template <class TView>
class Module : public Module<void> {
public:
    // The view may be none when the scene lacks it; each module decides how it copes.
    explicit Module(TView* view) : _view(view) {}

protected:
    TView* _view;
};

// The creation contract: make M around the view, append it to the list, inject it, initialise it.
template <class M, class V>
M& AddModule(std::vector<std::unique_ptr<Module<>>>& modules, Injection::Injector& injector, V* view) {
    auto module = std::make_unique<M>(view);
    M& ref = *module;
    modules.push_back(std::move(module));
    injector.Inject(&ref);
    ref.Initialize();
    return ref;
}

}  // namespace Game::Level
