#pragma once
// The growth fund of the world in play: a list with the skin and no-ads rows on top and one row per
// prestige level with its copper, silver and gold cells, and the silver and gold ticket offers.
// Claims go through the fund controller; buying a ticket opens the ticket-pack popup. The popup
// follows hotel level changes and ticket grants from its first showing on, also while hidden, with
// one subscription per level (dropped with the level and when the popup goes).
#include <map>
#include <memory>
#include <vector>

#include "game/ui/UIPopupOrl.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game {
class GameManager;
}
namespace Game::UI {
class GamePlayHudView;
}

namespace Game::Shop {

class UIFundGroupItem;
class UIFundTicket;

class UIFundPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Game::UI::UIPopupOrl::TutStageParam {
        std::function<void()> OnCloseCallBack;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnBackButtonClick() { Hide(false); }
    void OnLevelChanged(int level);
    void OnPackPurchased();
    // Scrolls the list so that the row of a list index is at the top.
    void SnapTo(int index);

    int ItemCount() const { return _itemCount; }
    // The row made for a list index (none when it is not in sight).
    UIFundGroupItem* GroupItem(int index) const;
    Platform::UI::RecyclingListView* ListView() const { return _listView.Get(); }
    Game::UI::GamePlayHudView* TopBar() const { return _topBarController.Get(); }

protected:
    void OnInit() override;
    void OnHiding() override;
    void OnShowing() override;

private:
    void InitListView();
    void SetupListItem(int index, Platform::GameObject* row);
    void SnapToCurrentLevel();
    void SetupTopUI();
    void Setup();
    void Subscribe();
    void Unsubscribe();
    void TutorialSetup();

    // The popup's own copy of the level's top bar, where claimed rewards fly to.
    Platform::Handle<Game::UI::GamePlayHudView> _topBarController;
    Platform::Handle<Platform::UI::Text> _txtTitle;
    Platform::Handle<UIFundTicket> _copperTicket, _silverTicket, _goldTicket;
    Platform::Handle<Platform::UI::RecyclingListView> _listView;
    Platform::Handle<Platform::GameObject> _objTutBlocker;
    std::vector<PopupTutStage> _tutStages;
    std::shared_ptr<Param> _param;
    bool _isInited = false;
    int _itemCount = 0;
    std::map<int, Platform::Handle<UIFundGroupItem>> _fundGroupItemDict;
    // The level whose events we hear (it goes with its level) and whether the fund's event is heard.
    Game::GameManager* _listeningTo = nullptr;
    bool _listeningToFund = false;
    int _languageListener = 0;
};

}  // namespace Game::Shop
