#pragma once
#include <string>

namespace Dask::Localization {

// A category other than NONE puts its name and "/" in front of a key to make the term.
enum class LocalizationCategory : int {
    NONE = 0,
    Default = 1,
    Settings = 1000,
    Shop = 2000,
    Moorvale = 3000,
    Notification = 4000,
    SkillTree = 5000,
    DailyQuest = 6000,
    Onboarding = 7000,
    Fund = 8000,
    Prestige = 9000,
    Pass = 10000,
    LiveOps = 11000,
    Task = 12000,
    Mail = 13000,
};

// The member's name; the number for a value that is not a member.
std::string CategoryName(LocalizationCategory category);

}  // namespace Dask::Localization
