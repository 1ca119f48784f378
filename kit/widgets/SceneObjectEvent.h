#pragma once
// Events on the object's later enablings and disablings: each fires only once its count reaches
// _countCheck, and at most its call budget of times (by default: once, on the second occurrence,
// so the object's first showing is skipped).
#include <optional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Brisko::Utils {

class SceneObjectEvent : public Platform::MonoBehaviour {
public:
    using Action = Platform::UI::UIEvent<>;
    std::optional<Action> EnableAction;
    std::optional<Action> DisableAction;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void AddEnableActionEvent(Action::Listener callback);
    void AddDisableActionEvent(Action::Listener callback);

    int CountEnable() const { return _countEnable; }
    int CountDisable() const { return _countDisable; }

private:
    int _countCheck = 1;
    int _countEnableCall = 1;
    int _countDisableCall = 1;
    int _countEnable = 0;
    int _countDisable = 0;
};

}  // namespace Brisko::Utils
