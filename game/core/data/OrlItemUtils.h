#pragma once
// Item-list texts: entries separated by ";", each entry parts separated by "_", the last part the
// count and the parts before it the id ("1_500;2_10" is 500 cash and 10 gems; "34_105_1" is one skin
// with the id 34_105).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/OrlItem.h"

namespace Orl {

class OrlItemUtils {
public:
    // No list for an absent or empty text; malformed entries are skipped.
    static std::optional<std::vector<OrlItem>> ParseStringToListItem(std::string_view text);
    // The inverse: "id_count" entries joined by ";" (the id already holds its sub-ids).
    static std::string ParseListItemToString(const std::vector<OrlItem>& items);
    // A whole-number id is the type code; else part 0 of an "_" id when it is a number; else None.
    static OrlItemType GetItemType(std::string_view id);
};

}  // namespace Orl
