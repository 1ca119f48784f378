/*
 * Pairs a numbered list of events with a table of their texts, and ToString joins the two through
 * VocabularyName. Enum and table have to change together, as nothing here compares their order.
 */
#pragma once
// The analytics event names of the game's vocabulary. The member's name is what is sent, case kept.
#include <array>
#include <string_view>

#include "kit/analytics/VocabularyName.h"

namespace Brisko::Analytics {

// Values run from 0 to 31 without gaps, in the order of the name table: level_up is 6 and its text
// is at index 6.
enum class AnalyticEventID : int {
    tos_accept = 0,
    loading_start = 1,
    loading_end = 2,
    tutorial_begin = 3,
    tutorial_complete = 4,
    tutorial_step = 5,
    level_up = 6,
    level_start = 7,
    level_end = 8,
    iap_sdk = 9,
    ad_revenue_sdk = 10,
    first_purchase = 11,
    ad_impression = 12,
    offer_tap = 13,
    daily_ad_revenue = 14,
    language_change = 15,
    slot_unlock = 16,
    slot_unlocked = 17,
    checkpoint_reached = 18,
    room_unlocked = 19,
    resource_source = 20,
    resource_sink = 21,
    daily_attendance_claim = 22,
    daily_quest_claim = 23,
    skill_upgrade = 24,
    onboarding_quest = 25,
    bp_buy = 26,
    bp_claim = 27,
    bp_claim_end = 28,
    iap_click = 29,
    progress_reached = 30,
    player_state_snapshot = 31,
};

// The size is fixed at 32: one string too many fails to compile, but one too few leaves an empty
// name at the end.
inline constexpr std::array<std::string_view, 32> kAnalyticEventIDNames{
    "tos_accept",
    "loading_start",
    "loading_end",
    "tutorial_begin",
    "tutorial_complete",
    "tutorial_step",
    "level_up",
    "level_start",
    "level_end",
    "iap_sdk",
    "ad_revenue_sdk",
    "first_purchase",
    "ad_impression",
    "offer_tap",
    "daily_ad_revenue",
    "language_change",
    "slot_unlock",
    "slot_unlocked",
    "checkpoint_reached",
    "room_unlocked",
    "resource_source",
    "resource_sink",
    "daily_attendance_claim",
    "daily_quest_claim",
    "skill_upgrade",
    "onboarding_quest",
    "bp_buy",
    "bp_claim",
    "bp_claim_end",
    "iap_click",
    "progress_reached",
    "player_state_snapshot",
};

constexpr std::string_view ToString(AnalyticEventID value) {
    return VocabularyName(value, kAnalyticEventIDNames);
}

}  // namespace Brisko::Analytics
