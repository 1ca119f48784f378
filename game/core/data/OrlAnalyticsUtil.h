#pragma once
// Analytics source and sink codes by the kind of place that pays out or is paid for.
#include "game/core/data/EntityType.h"
#include "game/core/data/ResourceSink.h"
#include "game/core/data/ResourceSource.h"

namespace Orl {

class OrlAnalyticsUtil {
public:
    enum class ActionType { Upgrade = 0, Unlock = 1 };

    static ResourceSource GetSourceFromEntityType(EntityType type);
    static ResourceSink GetSinkFromEntityType(EntityType type, ActionType action);
};

}  // namespace Orl
