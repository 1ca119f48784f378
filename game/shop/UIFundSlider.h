#pragma once
// The level marker at the left of a fund row: the fund level, filled and yellow once the world's
// prestige level reaches it; the special rows show a picture instead of a level.
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundSlider : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(int index);
    void SetupSpecialitem();
    void OnLevelChanged(int prestigeLevel);
    bool IsReached() const { return _reached; }

private:
    void ShowReached(bool reached);

    Platform::Handle<Platform::UI::Image> _slider;
    Platform::Handle<Platform::UI::Text> _txtLevel;
    Platform::Handle<Platform::GameObject> _objGreyIcon, _objYellowIcon, _objSpecialIcon;
    int _idx = 0;
    bool _reached = false;
};

}  // namespace Game::Shop
