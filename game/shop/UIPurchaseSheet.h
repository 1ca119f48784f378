#pragma once
// The purchase sheet of the desktop store: the product, its price, Buy and Cancel. The store asks
// through it before it orders anything; the answer is given exactly once per showing, and a sheet
// closed any other way (its overlay, the back key, another popup taking its place) is a Cancel.
#include <functional>
#include <memory>

#include "kit/ui/UIPopup.h"
#include "platform/services/InAppStore.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIPurchaseSheet : public Dask::UI::UIPopup {
public:
    struct Param : Dask::UI::UIPopupParam {
        Platform::StoreProduct Product;
        std::function<void(bool buy)> Answer;
    };

    // Fills the store's sheet hook: opens the sheet, or cancels when it cannot open.
    static void Present(const Platform::StoreProduct& product, std::function<void(bool buy)> answer);

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnClickBuy();
    void OnClickCancel();
    // The product's name as the sheet shows it.
    static std::string ProductTitle(const std::string& productId);

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    void Answer(bool buy);

    Platform::Handle<Platform::UI::Text> _txtProduct, _txtPrice;
    Platform::Handle<Platform::UI::Button> _btnBuy, _btnCancel;
    std::shared_ptr<Param> _param;
};

}  // namespace Game::Shop
