#pragma once
// One reward line of the ticket-pack and offer popups: a picture and up to two amounts (the
// combined pack shows the silver and the gold ladder's sums side by side).
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundRewardItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // A count of 0 hides its amount, two of them the line; picture is a resource path ("" keeps the
    // template's).
    void SetUp(int count, const std::string& picture, int count2);

private:
    Platform::Handle<Platform::UI::Image> _imgIcon;
    Platform::Handle<Platform::UI::Text> _txtAmount;
    Platform::Handle<Platform::UI::Text> _txtAmount2;
};

}  // namespace Game::Shop
