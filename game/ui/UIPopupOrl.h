#pragma once
// The base of the game's popups: it can narrow the world camera while it is open, and asks for a
// break-time interstitial half a second after it has hidden.
#include "kit/ui/UIPopup.h"
#include "platform/engine/Handle.h"

namespace Game::UI {

class UIPopupOrl : public Dask::UI::UIPopup {
public:
    static constexpr float HIDE_WORLD_FOV = 10;
    static constexpr float WORLD_FOV = 70;

    enum class PopupTutName : int {
        None = 0,
        UpgradeSkillTree = 1,
        UseDailyShopOffer = 2,
        ClaimFund = 3,
        BuyFund = 4
    };
    struct PopupTutStage {
        PopupTutName name = PopupTutName::None;
        Platform::Handle<Platform::GameObject> placeHolder;
        Platform::Vector3 tapPosition{0, 0, 0};
        void VisitFields(Platform::FieldVisitor& v) {
            v.Field("name", name).Field("placeHolder", placeHolder).Field("tapPosition", tapPosition);
        }
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // Hide-world popups open now; the world's view comes back when the last of them hides.
    static int OpenHideWorldPopups() { return _openHideWorld; }
    static void ResetForTests() { _openHideWorld = 0; }

protected:
    void OnShowing() override;
    void OnShown() override;
    void OnHiding() override;
    void OnHidden() override;

private:
    static void SetWorldFieldOfView(float degrees);
    Platform::Async::Task<void> AskInterstitialLater();

    bool _showInterOnHiding = true;
    bool _hideWorld = false;
    bool _narrowedWorld = false;
    static inline int _openHideWorld = 0;
};

}  // namespace Game::UI
