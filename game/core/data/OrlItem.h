#pragma once
// One reward, price, grant or cost: what kind of thing, which one, how many, and the analytics codes
// of where it came from or went.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data/Booster.h"
#include "game/core/data/OrlItemType.h"
#include "game/core/data/ResourceCategory.h"
#include "game/core/data/ResourceSink.h"
#include "game/core/data/ResourceSource.h"

namespace Orl {

class OrlItem {
public:
    using SubIds = std::optional<std::vector<std::string>>;

    std::string Id;
    OrlItemType Type = OrlItemType::None;
    int32_t Count = 0;
    double CountDouble = 0;
    SubIds ListSubIds;
    ResourceSource Source = ResourceSource::None;
    ResourceSink Sink = ResourceSink::None;
    ResourceCategory Category = ResourceCategory::None;
    Orl::Booster Booster = Orl::Booster::None;

    OrlItem() = default;
    // Id is the type's decimal code.
    OrlItem(OrlItemType type, int32_t count, SubIds subIds = std::nullopt);
    // Type is read from the id (OrlItemUtils::GetItemType).
    OrlItem(std::string id, int32_t count, SubIds subIds = std::nullopt);
    OrlItem(OrlItemType type, std::string id, int32_t count, SubIds subIds = std::nullopt);
    // Token kinds that need fractions; Count stays 0.
    OrlItem(OrlItemType type, double countDouble, SubIds subIds = std::nullopt);
    OrlItem(OrlItemType type, int32_t count, ResourceSource source, ResourceCategory category,
            Orl::Booster booster, SubIds subIds = std::nullopt);
    OrlItem(OrlItemType type, int32_t count, ResourceSink sink, ResourceCategory category,
            Orl::Booster booster, SubIds subIds = std::nullopt);

    bool operator==(const OrlItem&) const = default;
};

std::string TypeCodeText(OrlItemType type);

}  // namespace Orl
