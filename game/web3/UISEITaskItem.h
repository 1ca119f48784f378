#pragma once
// One row of the wallet hub's quest list: a section title, or a partner quest with its progress,
// its rewards and the Go and Claim buttons.
#include <vector>

#include "game/ui/UIListItem.h"
#include "game/web3/SEIWalletData.h"
#include "kit/ui/UISliderImage.h"
#include "platform/async/Task.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEITaskPopup;

class UISEITaskItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SetPopup(UISEITaskPopup* popup);
    void SetItemDataTitle(const std::string& key);
    void SetItemData(const SEIWalletQuestViewData& data);
    void OnClickGo();
    void OnClickClaimQuest();
    Platform::Async::Task<void> ClaimQuest();

    const SEIWalletQuestViewData& Data() const { return _data; }
    // Which of the three quest states the row shows.
    bool ToDoShown() const;
    bool ClaimableShown() const;
    bool ClaimedShown() const;
    Platform::UI::Text* ProgressText() const { return _txtSlider.Get(); }

private:
    static void SetAll(const std::vector<Platform::Handle<Platform::GameObject>>& objects, bool active);

    Platform::Handle<UISEITaskPopup> _popup;
    Platform::Handle<Platform::UI::Text> _title, _txtSlider, _txtDescription;
    std::vector<Platform::Handle<Platform::GameObject>> _bgToDo, _bgClaimable, _bgClaimed;
    Platform::Handle<Dask::UI::UISliderImage> _slider;
    Platform::Handle<Platform::GameObject> _imgBitget;
    Platform::Handle<Game::UI::UIListItem> _lstReward;
    Platform::Handle<Platform::UI::Button> _btnGo, _btnClaim;
    SEIWalletQuestViewData _data;
};

}  // namespace Game::Web3
