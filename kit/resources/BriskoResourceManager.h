#pragma once
// The process-wide registry of loaded atlases by key, the atlases that ClearAll keeps, and the
// loading kits (each made on first use, all sharing the one registry). Main thread only.
#include <memory>
#include <set>
#include <string>

#include "kit/resources/BriskoAtlas.h"
#include "kit/resources/LoadCloudKit.h"
#include "kit/resources/LoadResourceKit.h"
#include "kit/resources/LoadStreamingAssetKit.h"

namespace Brisko::ResourceManager {

class BriskoResourceManager {
public:
    static AtlasPtr GetAtlas(const std::string& key);

    static LoadResourceKit& ResourceKit();
    static LoadStreamingAssetKit& StreamingAssetKit();
    static LoadCloudKit& CloudKit();

    static void AddNerverUnloadAtlas(const std::string& atlasName);
    static void RemoveNerverUnloadAtlas(const std::string& atlasName);

    // Removes every atlas not marked never-unloaded (its bundle too, when the streaming kit has one).
    static void ClearAll();

    static const AtlasRegistry& Registry();
    // Drops every atlas, mark and kit (tests).
    static void ResetForTests();
};

}  // namespace Brisko::ResourceManager
