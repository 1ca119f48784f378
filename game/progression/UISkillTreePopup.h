#pragma once
// The skill tree's popup: the clover the next level costs, and the unlock control that buys it.
// Its skins tabs start the preview while it is shown and unload the models when it hides. It also
// holds the player's display name: fetched on showing, written back on closing when edited.
#include <map>
#include <string>
#include <vector>

#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UISkillTreePopup : public Game::UI::UIPopupOrl {
public:
    // The HUD's first opening names the unlock stage, pointed at until the first purchase.
    struct Param : TutStageParam {};

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnInit() override;

    // Buys the next level with clover; refused with an alert when the player holds too little,
    // nothing at the last level. True when a level was bought.
    bool UnlockNextLevel();
    void SetupCloverText();
    // The clover text for a saved level and the player's clover: "held/price" (the held part red
    // when short), "txtMax" past the table, "txtFree" when the next level costs nothing.
    static std::string CloverText(int savedLevel, int clover);
    // Rows show levels 2 and up: the table's level count less one.
    static int RowCount();
    // Scrolls so the row two below the saved level leads.
    void FocusScrollOnUpgrade();
    // The link from the level below fills, then the new level's row lights up and bounces.
    void PlayUnlockAnimation(int level);
    // Gives the list its rows, once: level 1 has none.
    void InitGrid();
    // Hides the blocker and every stage's marker, then shows the stage the parameter names.
    void ShowTutorial(const Dask::UI::UIPopupParamPtr& param);
    // The display name as the live-event manager has it (not forced) into the name input.
    Platform::Async::Task<void> GetUserName();
    // Writes an edited name (the server validates it; the outcome is not shown), then closes.
    void OnCloseClick() override;
    Platform::UI::InputField* NameInput() const { return _nameInput.Get(); }
    const std::string& FetchedName() const { return _userName; }
    // Shows the tree page or the skins page.
    void ShowPage(bool skins);
    // Shows one family's grid on the skins page.
    void ShowFamily(int family);
    class SkillTreeItem* RowOfLevel(int level) const;

protected:
    void OnShowing() override;
    void OnShown() override;
    void OnHiding() override;

private:
    Platform::Handle<Platform::UI::Text> _cloverText;
    Platform::Handle<Platform::UI::Button> _btnUnlock;
    Platform::Handle<Platform::GameObject> _tutorialBlock;
    Platform::Handle<Platform::UI::RecyclingListView> _list;
    Platform::Handle<Platform::UI::Button> _btnClose, _btnTreeTab, _btnSkinsTab;
    Platform::Handle<Platform::GameObject> _treePage, _skinsPage;
    std::vector<Platform::Handle<Platform::UI::Button>> _familyButtons;
    std::vector<Platform::Handle<Platform::GameObject>> _familyGrids;
    Platform::Handle<Platform::UI::InputField> _nameInput;
    std::vector<PopupTutStage> _tutorialStages;
    std::map<int, Platform::Handle<class SkillTreeItem>> _rows;
    bool _initialized = false;
    bool _closing = false;
    std::string _userName;
    Platform::Async::Task<void> CloseWithName();
};

}  // namespace Game::Progression
