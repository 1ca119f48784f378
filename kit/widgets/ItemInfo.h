#pragma once
// An item shown by the kit's widgets: what it is, how many, and a free tag the widgets carry along.
#include <cstdint>
#include <string>

namespace Brisko::UI {

struct ItemInfo {
    std::string Id;
    std::string ItemType;
    int32_t Quantity = 0;
    std::string Tag;
};

}  // namespace Brisko::UI
