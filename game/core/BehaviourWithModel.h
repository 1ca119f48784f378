/*
 * Turns engine life-cycle calls into protected hooks and keeps a view subscribed to its current
 * model. A model set before Start is just remembered; OnStart then subscribes and reports it for
 * the first time, so a subclass overriding OnStart must call this version. The model is a raw
 * pointer that is not deleted here and must outlive its binding.
 */
#pragma once
// Scene views: BehaviourComponent gives overridable life-cycle hooks and a one-time release of
// resources; BehaviourWithModel binds a view to one observable model and routes each change of
// the model to OnModelChanged.
#include <type_traits>

#include "kit/core/Observable.h"
#include "platform/engine/MonoBehaviour.h"

namespace Core {

class BehaviourComponent : public Platform::MonoBehaviour {
public:
    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }
    void Start() override { OnStart(); }
    void OnDestroy() override {
        if (_released) return;
        OnReleaseResources();
        _released = true;
    }

protected:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnReleaseResources() {}

private:
    bool _released = false;
};

template <class T>
class IBehaviourWithModel {
public:
    virtual ~IBehaviourWithModel() = default;
    virtual void SetModel(T* value) = 0;
};

template <class TModel>
class BehaviourWithModel : public BehaviourComponent, public IObserver, public IBehaviourWithModel<TModel> {
    static_assert(std::is_base_of_v<Observable, TModel>, "a bound model is an Observable");

public:
    TModel* Model() const { return _model; }

    void SetModel(TModel* value) override {
        if (_model) _model->RemoveObserver(this);
        if (!_isStarted) {
            _model = value;
            return;
        }
        // Runs while _model still holds the old model, so an override can compare Model() with the
        // new value. Either may be null.
        OnApplyModel(value);
        _model = value;
        // Null just unbinds. A real model is reported at once, so the view shows its present state
        // without waiting for a change.
        if (_model) {
            _model->AddObserver(this);
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(IObservable* observable) override {
        if (auto* model = dynamic_cast<TModel*>(observable)) {
            OnModelChanged(model);
        } else {
            OnModelChanged(_model);
        }
    }

    // Replaces the base's destruction handler: resources are released once, here.
    void OnDestroy() override {
        if (!_releasedModel) {
            OnReleaseResources();
            // On a started view this calls OnApplyModel(nullptr) after OnReleaseResources, so
            // overrides must cope with null and with resources already released.
            SetModel(nullptr);
        }
        _releasedModel = true;
    }

protected:
    void OnStart() override {
        BehaviourComponent::OnStart();
        _isStarted = true;
        if (_model) SetModel(_model);
    }

    virtual void OnModelChanged(TModel* model) = 0;
    virtual void OnApplyModel(TModel* /*model*/) {}

private:
    bool _releasedModel = false;
    bool _isStarted = false;
    TModel* _model = nullptr;
};

}  // namespace Core
