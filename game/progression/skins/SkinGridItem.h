#pragma once
// One cell of a skin grid: the skin's icon, income badge and ownership, and the button that wears
// it, buys it with gems or first-world cash, or leads to where it is earned.
#include <string>
#include <vector>

#include "game/core/config/ConfigSkin.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UISkinGridController;

// What a tapped cell shows, worked out apart from the scene so the rules can be read and tested.
struct SkinCellLook {
    enum class Sprite { Buy, Select, Disabled, Get };
    bool wornMark = false;
    bool button = false;
    Sprite sprite = Sprite::Select;
    bool gemIcon = false;
    // The button's text: a text key (with its category) or, for the prices, the text itself.
    std::string buttonText;
    bool buttonTextIsKey = false;
    int buttonTextCategory = 0;
    bool wornIncome = false;
    std::string wornIncomePrefix;  // "+10%" before the income name, empty when the text stays
    bool condition = false;
    std::string conditionKey;

    static SkinCellLook Of(const Orl::Config::ConfigSkinRecord& row, bool owned, bool worn);
};

class SkinGridItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void SetGrid(UISkinGridController* grid) { _grid = Platform::Handle<UISkinGridController>(grid); }
    // Fills the cell from the row of that table index; hides it without one.
    void SetItemData(int index);
    // The cell's tap: the button and texts of its skin, its select toggle, and the preview.
    void OnClickItem();
    // A skin not owned: buy it (gems, first-world cash) or open where it is earned.
    void OnClickGetButton();
    // Refreshes the locked overlays and the select toggle after the grid's lists changed.
    void RefreshState();

    const Orl::Config::ConfigSkinRecord* Record() const { return _record; }
    const SkinCellLook& Look() const { return _look; }
    bool Selected() const { return _selected; }
    // The button's action: wear an owned skin, or get one not owned.
    void OnClickActionButton();

private:
    void ApplyLook();

    Platform::Handle<UISkinGridController> _grid;
    const Orl::Config::ConfigSkinRecord* _record = nullptr;
    SkinCellLook _look;
    bool _selected = false;

    std::vector<Platform::Handle<Platform::GameObject>> _lockedObjects;
    Platform::Handle<Platform::GameObject> _incomeBadge, _gemBadge, _selectToggle, _wornMark, _gemIcon,
        _wornIncomeObject;
    Platform::Handle<Platform::UI::Text> _incomeText, _priceText, _conditionText, _wornIncomeText;
    Platform::Handle<Platform::UI::Image> _icon, _buttonImage;
    Platform::Handle<Platform::UI::Button> _actionButton, _cellButton;
    std::string _buySprite, _selectSprite, _disabledSprite, _getSprite;
};

}  // namespace Game::Progression
