#pragma once
// The confirmation of a world's prestige reset, with the coin and clover the reset pays.
#include "game/ui/UIPopupOrl.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIPrestigeLevelUpPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        int HotelScreenIndex = 0;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    // Starts the visible card's reset sequence and closes; nothing without a card.
    void OnResetClick();
    Platform::UI::Button* ResetButton() const { return _btnReset.Get(); }

protected:
    void OnShowing() override;

private:
    int _world = 0;
    Platform::Handle<Platform::UI::Image> _imgHotel, _imgCoin;
    Platform::Handle<Platform::UI::Text> _txtClover, _txtCoin;
    Platform::Handle<Platform::UI::Button> _btnReset, _btnClose;
};

}  // namespace Game::Progression
