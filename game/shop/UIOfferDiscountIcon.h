#pragma once
// The badge and countdown on an offer button of the main game screen: "-30%" while the current
// pack has a discount, and the time left of the current offer, counted down once a second; at
// zero the loop moves on.
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIOfferDiscountIcon : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;

    void ShowOfferDiscountIcon(int discount);
    void HideOfferDiscountIcon();
    // Stops the running countdown and starts again from the current offer's time left.
    void SetOfferDiscountTimeRemain();
    int RemainSeconds() const { return _remainSeconds; }
    // Where no template sets them.
    void SetParts(Platform::GameObject* badge, Platform::UI::Text* badgeText, Platform::UI::Text* counter) {
        _offerBonus = Platform::Handle<Platform::GameObject>(badge);
        _txtOfferBonus = Platform::Handle<Platform::UI::Text>(badgeText);
        _txtCounter = Platform::Handle<Platform::UI::Text>(counter);
    }

private:
    Platform::Async::Routine Counting();

    Platform::Handle<Platform::GameObject> _offerBonus;
    Platform::Handle<Platform::UI::Text> _txtOfferBonus;
    Platform::Handle<Platform::UI::Text> _txtCounter;
    int _remainSeconds = 0;
    Platform::Async::Coroutine _counting;
};

}  // namespace Game::Shop
