#pragma once
// The last word of an account deletion: when the player closes it, what is still open closes and
// its callback runs (the game quits).
#include <functional>
#include <memory>

#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UIPopupParam.h"

namespace Game::Account {

class UIDeleteAccountThanksPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> Callback;  // may be empty
    };

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    std::shared_ptr<Param> _param;
};

}  // namespace Game::Account
