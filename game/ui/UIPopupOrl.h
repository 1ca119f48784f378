#pragma once
// The base of the game's popups: it can narrow the world camera while it is open, and asks for a
// break-time interstitial half a second after it has hidden.
#include <vector>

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

    // What the parameter of a popup that guides a tutorial step carries: the stage to point at.
    struct TutStageParam : Dask::UI::UIPopupParam {
        PopupTutName TutStage = PopupTutName::None;
    };

    // The stage a parameter names; None for a parameter of another kind or none at all.
    static PopupTutName TutStageOf(const Dask::UI::UIPopupParamPtr& p);
    // A guided popup as it shows: the blocker and every stage's marker go away.
    static void HideTutStages(const std::vector<PopupTutStage>& stages, Platform::GameObject* blocker);
    // Then, when a stage is named, the blocker and that stage's marker, moved to its tap position.
    // None names no stage (a stage left unnamed in a template must not cover every plain showing).
    // True when a marker showed.
    static bool ShowTutStage(const std::vector<PopupTutStage>& stages, Platform::GameObject* blocker,
                             PopupTutName stage);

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
