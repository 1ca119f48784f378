#pragma once
// A drop-down list filled with the names of an enum (declared with MOORVALE_ENUM_NAMES), in
// declaration order. Concrete components fix T and register themselves.
#include <string>
#include <vector>

#include "kit/utils/EnumUtils.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Dropdown.h"

namespace Brisko::Utils {

template <class T>
class UIDropDownEnum : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override {
        v.Field("_dropDown", _dropDown).Field("_defaultValue", _defaultValue);
    }

    // Fills the options once.
    void Init() {
        if (_isInit) return;
        auto* dropDown = _dropDown.Get();
        if (!dropDown) return;  // tried again once a drop-down is set
        dropDown->ClearOptions();
        _lstValues.clear();
        std::vector<std::string> names;
        for (T value : Game::Utilities::EnumUtils<T>::GetValues()) {
            _lstValues.push_back(value);
            names.push_back(Game::Utilities::EnumUtils<T>::ToString(value));
        }
        dropDown->AddOptions(names);
        _isInit = true;
    }

    // The chosen member; the default while nothing valid is chosen.
    T Value() {
        Init();
        auto* dropDown = _dropDown.Get();
        if (!dropDown) return _defaultValue;
        const int index = dropDown->value();
        if (index < 0 || index >= static_cast<int>(_lstValues.size())) return _defaultValue;
        return _lstValues[static_cast<std::size_t>(index)];
    }

    // Selects the option of that member (with duplicate numbers, the last equal one).
    void SetValue(T value) {
        Init();
        auto* dropDown = _dropDown.Get();
        if (!dropDown) return;
        for (std::size_t i = 0; i < _lstValues.size(); ++i) {
            if (_lstValues[i] != value) continue;
            dropDown->SetValue(static_cast<int>(i));
            dropDown->RefreshShownValue();
        }
    }

    void SetDropDown(Platform::UI::Dropdown* dropDown) { _dropDown = dropDown; }
    void SetDefaultValue(T value) { _defaultValue = value; }

private:
    Platform::Handle<Platform::UI::Dropdown> _dropDown;
    T _defaultValue{};
    std::vector<T> _lstValues;
    bool _isInit = false;
};

}  // namespace Brisko::Utils
