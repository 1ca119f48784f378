#include "game/core/level/LevelServices.h"

#include "game/core/level/PrestigeStandIn.h"
#include "game/core/level/SkillTreeStandIn.h"
#include "game/core/util/LocalizationTexts.h"

namespace Game {

namespace {
// What a level has before the play state wires the daily quests: every report is dropped.
class NoDailyQuestProgress final : public IDailyQuestProgress {
public:
    void OnPlayerDoQuest(DailyQuestType) override {}
    std::string_view ImplementationName() const override { return "NoDailyQuestProgress"; }
    bool IsStandIn() const override { return true; }
};
}  // namespace

Dask::Core::Seam<IResourceAnalytics> LevelServices::ResourceAnalytics{
    "LevelServices::ResourceAnalytics", [] { return std::make_shared<NoResourceAnalytics>(); }};
Dask::Core::Seam<IDailyQuestProgress> LevelServices::DailyQuests{
    "LevelServices::DailyQuests", [] { return std::make_shared<NoDailyQuestProgress>(); }};
Dask::Core::Seam<IPopupCloser> LevelServices::Popups{"LevelServices::Popups",
                                                     [] { return std::make_shared<NoPopupCloser>(); }};
Dask::Core::Seam<ISkillBuffs> LevelServices::SkillBuffs{"LevelServices::SkillBuffs",
                                                        [] { return std::make_shared<SkillTreeStandIn>(); }};
Dask::Core::Seam<IPrestigeBuffs> LevelServices::Prestige{"LevelServices::Prestige",
                                                         [] { return std::make_shared<PrestigeStandIn>(); }};
// The translation table needs nothing wired to be read, so the texts are real from the start.
Dask::Core::Seam<ITexts> LevelServices::Texts{"LevelServices::Texts",
                                              [] { return std::make_shared<LocalizationTexts>(); }};

}  // namespace Game
