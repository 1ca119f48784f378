#pragma once
// Asks for the player's exchange-wallet address and stores it in the backend's user data
// ("BitgetAddress", a JSON object with that one member, the address exactly as typed). The
// opener's close callback runs once, right after a successful submit.
#include <functional>

#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Game::Web3 {

class UIBitgetAddressInputPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallback;
    };
    static constexpr const char* kUserDataKey = "BitgetAddress";

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    void OnClickSubmit();

    Platform::UI::InputField* Input() const { return _input.Get(); }
    // The user-data value for an address.
    static std::string StoredValue(const std::string& address);

protected:
    void OnShowing() override;
    void OnHidden() override;

private:
    std::shared_ptr<Param> _param;
    Platform::Handle<Platform::UI::InputField> _input;
    Platform::Handle<Platform::UI::Button> _btnSubmit;
    // Set by a successful submit and spent by the closing that follows it.
    bool submitSuccess = false;
};

}  // namespace Game::Web3
