#pragma once
// A silver or gold ticket offer at the top of the fund popup: its check mark once owned, else its
// buy button, and during a fund sale the discount and the sale's countdown.
#include "game/core/config/FundPackType.h"
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundTicket : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void SetUp();
    void OnHide();
    void OnBuyClick();
    Orl::Config::FundPackType PackType() const { return _packType; }

private:
    Platform::Async::Routine DiscountCountDown();

    Orl::Config::FundPackType _packType = Orl::Config::FundPackType::Silver;
    Platform::Handle<Platform::GameObject> _objCheck, _objDiscount;
    Platform::Handle<Platform::UI::Button> _btnBuy;
    Platform::Handle<Platform::UI::Text> _txtDiscount, _txtDiscountTimer;
    Platform::Async::Coroutine _discountTimer;
};

}  // namespace Game::Shop
