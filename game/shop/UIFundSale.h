#pragma once
// The fund sale's countdown on the game screen's sale button: counts the sale's remaining time down
// once a second and hides the button when the sale is over. The fund controller restarts it when a
// sale starts, when the fund opens during a sale and when a ticket pack is granted.
#include <cstdint>

#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundSale : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // Stops the countdown and starts it again from the stored sale start.
    void SetTimer();
    int64_t RemainSeconds() const { return _remainSeconds; }

private:
    Platform::Async::Routine CountDownTime();

    Platform::Handle<Platform::UI::Text> _txtCounter;
    int64_t _remainSeconds = 0;
    Platform::Async::Coroutine _counting;
};

}  // namespace Game::Shop
