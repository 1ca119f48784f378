/*
 * Binds the pass columns to record fields and looks a level's row up through an index. Free and
 * premium rewards sit side by side in one row, so a single lookup gives both tracks.
 */
#include "game/core/config/ConfigPass.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigPassRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Level", &R::Level),
        MakeColumn("Requirement", &R::Requirement),
        MakeColumn("CumReq", &R::CumReq),
        MakeColumn("GemFree", &R::GemFree),
        MakeColumn("CloverFree", &R::CloverFree),
        MakeColumn("BuffSpeedFree", &R::BuffSpeedFree),
        MakeColumn("SkinFree", &R::SkinFree),
        MakeColumn("GemPremium", &R::GemPremium),
        MakeColumn("CloverPremium", &R::CloverPremium),
        MakeColumn("BuffSpeedPremium", &R::BuffSpeedPremium),
        MakeColumn("SkinPremium", &R::SkinPremium),
    };
    return columns;
}

// The header's GetIndexField asks for this same "Level" index with an int32_t key, so renaming it
// here would affect that method as well as GetByLevel.
void ConfigPass::RebuildIndex() {
    RebuildIndexByField<int32_t>("Level", false);
}
R* ConfigPass::GetByLevel(int level) const {
    return GetRecordByIndex<int32_t>("Level", level);
}

}  // namespace Orl::Config
