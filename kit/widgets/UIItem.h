#pragma once
// A reward or cost cell: an icon, an amount text and a name text. Display names come from a
// function the game registers; without one names stay empty. A cell can hand its item to the
// global reward flight.
#include <functional>
#include <string>
#include <vector>

#include "kit/widgets/ItemInfo.h"
#include "kit/widgets/UIIcon.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Brisko::UI {

class UIItem : public Platform::MonoBehaviour {
public:
    using GetItemName = std::function<std::string(const std::string& id, const std::string& itemType)>;

    static void RegisterItemName(GetItemName func);
    static void ResetForTests() { _getItemName = {}; }

    void VisitFields(Platform::FieldVisitor& v) override;

    void Setup(UIIcon::SpritePtr customSprite, const std::string& name, int32_t quantity, bool forcePrefix,
               bool forceSuffix);
    void Setup(const ItemInfo& info, bool forcePrefix, bool forceSuffix);
    void SetupQuantity(bool forcePrefix, bool forceSuffix);
    void SetName(const std::string& name);
    void TurnOffIcon();
    void TurnOnIcon();

    // Routines for their caller to run (the cell deactivates itself at once): the cell's item,
    // or the given one, flies from the cell's place to its HUD element.
    Platform::Async::Routine JumpToUIGlobal();
    Platform::Async::Routine JumpToUIGlobal(ItemInfo info);

    // The amount as the cell writes it (plain, or grouped in thousands for money).
    static std::string FormatQuantity(int32_t quantity, bool money);

    std::string Id;
    int32_t Quantity = 0;
    std::string ItemType;

    UIIcon* Icon() const { return _uIIcon.Get(); }
    Platform::UI::Text* TxtQuantity() const { return _txtQuantity.Get(); }
    Platform::UI::Text* TxtName() const { return _txtName.Get(); }
    const std::string& StrQuatityPrefix() const { return _strQuatityPrefix; }
    const std::string& StrQuantitySuffix() const { return _strQuantitySuffix; }

    void SetParts(UIIcon* icon, Platform::UI::Text* name, Platform::UI::Text* quantity) {
        _uIIcon = icon;
        _txtName = name;
        _txtQuantity = quantity;
    }

    std::string _strQuatityPrefix = "x";
    std::string _strQuantitySuffix;
    int _showQuantityThreshold = 1;
    bool _useQuantityThreshold = true;
    bool _quantityFormatMoney = false;

private:
    static inline GetItemName _getItemName;
    Platform::Handle<UIIcon> _uIIcon;
    Platform::Handle<Platform::UI::Text> _txtName;
    Platform::Handle<Platform::UI::Text> _txtQuantity;
    std::vector<Platform::Handle<Platform::GameObject>> _lstTags;
};

}  // namespace Brisko::UI
