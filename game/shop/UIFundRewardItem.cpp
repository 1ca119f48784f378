#include "game/shop/UIFundRewardItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundRewardItem);

void UIFundRewardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_imgIcon", _imgIcon).Field("_txtAmount", _txtAmount).Field("_txtAmount2", _txtAmount2);
}

void UIFundRewardItem::SetUp(int count, const std::string& picture, int count2) {
    // A line with nothing to give (a track whose ladder pays no cash, say) is not shown at all.
    gameObject()->SetActive(count != 0 || count2 != 0);
    if (auto* t = _txtAmount.Get()) {
        t->gameObject()->SetActive(count != 0);
        if (count != 0) t->SetText(std::to_string(count));
    }
    if (auto* t = _txtAmount2.Get()) {
        t->gameObject()->SetActive(count2 != 0);
        if (count2 != 0) t->SetText(std::to_string(count2));
    }
    if (auto* img = _imgIcon.Get(); img && !picture.empty()) img->SetSpritePath(picture);
}

}  // namespace Game::Shop
