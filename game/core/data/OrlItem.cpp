/*
 * Builds items so that Id and Type agree: given only a type, the id is its number as text; given
 * only an id, the type is read from it.
 */
#include "game/core/data/OrlItem.h"

#include <utility>

#include "game/core/data/OrlItemUtils.h"

namespace Orl {

// Gives the number and not the member name: Gem becomes "2", which GetItemType can read back.
std::string TypeCodeText(OrlItemType type) {
    return std::to_string(static_cast<long long>(type));
}

OrlItem::OrlItem(OrlItemType type, int32_t count, SubIds subIds)
    : Id(TypeCodeText(type)), Type(type), Count(count), ListSubIds(std::move(subIds)) {}

// Type reads the member Id, as the parameter has been moved from. This relies on Id being declared
// before Type in the class.
OrlItem::OrlItem(std::string id, int32_t count, SubIds subIds)
    : Id(std::move(id)), Type(OrlItemUtils::GetItemType(Id)), Count(count), ListSubIds(std::move(subIds)) {}

OrlItem::OrlItem(OrlItemType type, std::string id, int32_t count, SubIds subIds)
    : Id(std::move(id)), Type(type), Count(count), ListSubIds(std::move(subIds)) {}

OrlItem::OrlItem(OrlItemType type, double countDouble, SubIds subIds)
    : Id(TypeCodeText(type)), Type(type), CountDouble(countDouble), ListSubIds(std::move(subIds)) {}

// Sets Source and leaves Sink at None; the overload below does the reverse.
OrlItem::OrlItem(OrlItemType type, int32_t count, ResourceSource source, ResourceCategory category,
                 Orl::Booster booster, SubIds subIds)
    : Id(TypeCodeText(type)),
      Type(type),
      Count(count),
      ListSubIds(std::move(subIds)),
      Source(source),
      Category(category),
      Booster(booster) {}

OrlItem::OrlItem(OrlItemType type, int32_t count, ResourceSink sink, ResourceCategory category,
                 Orl::Booster booster, SubIds subIds)
    : Id(TypeCodeText(type)),
      Type(type),
      Count(count),
      ListSubIds(std::move(subIds)),
      Sink(sink),
      Category(category),
      Booster(booster) {}

}  // namespace Orl
