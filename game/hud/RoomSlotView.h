#pragma once
// One decor slot of the room-upgrade HUD: its picture and index; a tap raises ON_SLOT_CLICK.
#include <memory>

#include "game/core/ui/BaseHud.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI {

class RoomSlotView : public Game::UI::Hud::BaseHud {
public:
    Game::Core::Event<int> ON_SLOT_CLICK() { return Game::Core::Event<int>(_onSlotClick); }
    void Initialize(std::shared_ptr<const Platform::UI::Sprite> picture, int index);
    int Index() const { return _index; }
    // The button's click, as the template's button calls it.
    void OnClick() { _onSlotClick.Invoke(_index); }

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Platform::Handle<Platform::UI::Button> _button;
    Platform::Handle<Platform::UI::Image> _icon;
    int _index = 0;
    bool _listening = false;
    Game::Core::OneListener<int> _onSlotClick;
};

}  // namespace Game::UI
