#pragma once
// The widgets' item record for one of the game's items: the type by its member name ("Gem"),
// or its number when it has none.
#include "game/core/data/EnumInfo.h"
#include "game/core/data/OrlItem.h"
#include "kit/widgets/ItemInfo.h"

namespace Brisko::UI {

inline ItemInfo ToItemInfo(const Orl::OrlItem& item) {
    return ItemInfo{item.Id,
                    item.Type == Orl::OrlItemType::None ? std::string() : Orl::EnumToString(item.Type),
                    item.Count,
                    {}};
}

}  // namespace Brisko::UI
