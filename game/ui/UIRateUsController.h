#pragma once
// The five-star rating popup. Five stars lead to the store's in-app review once the popup starts
// hiding; fewer open the written-feedback popup. Any confirmed rating is final.
#include <vector>

#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UIZoToggle.h"

namespace Game::UI {

class UIRateUsController : public UIPopupOrl {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void OnRateSelected(Dask::UI::UIZoToggle* toggle);
    void OnClickRate();
    int Rate() const { return _rate; }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    Platform::Handle<Dask::UI::UIZoToggleGroup> _uiZoToggleGroup;
    // The filled part of each star, first star first; the star's button is its parent.
    std::vector<Platform::Handle<Dask::UI::UIZoToggle>> _uiZoToggleList;
    Platform::Handle<Platform::UI::Button> _btnRate;
    int _rate = 1;
    bool _reviewOnHiding = false;
};

}  // namespace Game::UI
