#pragma once
// The live-event offer's countdown on the game screen's offer button, with an optional discount
// badge. The countdown restarts whenever the button is shown (the live-event manager shows it when
// an offer window opens); at the window's end it asks the manager to end the window.
#include <cstdint>

#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UILiveOpsOfferIcon : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    // Hides the discount badge and restarts the countdown.
    void SetLiveOpsOffer();
    void ShowOfferDiscountIcon(int discount);
    void HideOfferDiscountIcon();

private:
    Platform::Async::Routine CountDown();

    Platform::Handle<Platform::GameObject> _discountBadge;
    Platform::Handle<Platform::UI::Text> _txtDiscountBadge;
    Platform::Handle<Platform::UI::Text> _txtCounter;
    Platform::Async::Coroutine _counting;
};

}  // namespace Game::Shop
