#pragma once
// The scene component behind a HUD view: its active state is its own scene object's, and it tells
// its subclass when it is enabled and disabled. BaseHudWithModel adds one observed model.
#include <type_traits>

#include "game/core/ui/IHud.h"
#include "kit/core/Observable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI::Hud {

class BaseHud : public Platform::MonoBehaviour, public IHud {
public:
    bool IsActive() const { return gameObject()->activeSelf(); }
    void SetIsActive(bool active) override { gameObject()->SetActive(active); }
    Platform::GameObject* HudObject() const override { return gameObject(); }

    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }

protected:
    virtual void OnEnabled() = 0;
    virtual void OnDisabled() = 0;
};

template <class TModel>
class BaseHudWithModel : public BaseHud, public ::Core::IObserver {
    static_assert(std::is_base_of_v<::Core::Observable, TModel>, "a bound model is an Observable");

public:
    TModel* Model() const { return _model; }

    void SetModel(TModel* value) {
        if (_model) _model->RemoveObserver(this);
        OnApplyModel(value);
        _model = value;
        if (_model) {
            _model->AddObserver(this);
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(::Core::IObservable* observable) override {
        if (auto* model = dynamic_cast<TModel*>(observable))
            OnModelChanged(model);
        else
            OnModelChanged(_model);
    }

    // A destroyed view stops observing, so its model never calls into freed memory.
    void OnDestroy() override {
        if (_model) _model->RemoveObserver(this);
        _model = nullptr;
    }

protected:
    virtual void OnModelChanged(TModel* model) = 0;
    virtual void OnApplyModel(TModel* /*model*/) {}

private:
    TModel* _model = nullptr;
};

}  // namespace Game::UI::Hud
