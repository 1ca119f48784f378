#pragma once
// The skill tree's popup: the clover the next level costs, and the unlock control that buys it.
// Its skins tabs start the preview while it is shown and unload the models when it hides.
#include <map>
#include <string>
#include <vector>

#include "game/ui/UIPopupOrl.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UISkillTreePopup : public Game::UI::UIPopupOrl {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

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
    // Shows the tree page or the skins page.
    void ShowPage(bool skins);
    // Shows one family's grid on the skins page.
    void ShowFamily(int family);
    class SkillTreeItem* RowOfLevel(int level) const;

protected:
    void OnShowing() override;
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
    std::map<int, Platform::Handle<class SkillTreeItem>> _rows;
    bool _initialized = false;
};

}  // namespace Game::Progression
