#pragma once
// The calls the registry and the game-wide helpers make into features that live elsewhere
// (analytics, daily quests, popups, skill tree, prestige, texts). Each is a seam: the play state's
// wiring (or the game's, for the texts) fills it with the feature or its named stand-in, and a
// reader calls it as `LevelServices::SkillBuffs->MoveSpdFactor()`.
#include "game/core/level/IDailyQuestProgress.h"
#include "game/core/level/IPopupCloser.h"
#include "game/core/level/IPrestigeBuffs.h"
#include "game/core/level/IResourceAnalytics.h"
#include "game/core/level/ISkillBuffs.h"
#include "game/core/level/ITexts.h"
#include "kit/core/seams/Seam.h"

namespace Game {

struct LevelServices {
    static Dask::Core::Seam<IResourceAnalytics> ResourceAnalytics;
    static Dask::Core::Seam<IDailyQuestProgress> DailyQuests;
    static Dask::Core::Seam<IPopupCloser> Popups;
    static Dask::Core::Seam<ISkillBuffs> SkillBuffs;
    static Dask::Core::Seam<IPrestigeBuffs> Prestige;
    static Dask::Core::Seam<ITexts> Texts;
};

}  // namespace Game
