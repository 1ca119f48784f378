/*
 * Lists the skin ids and pairs each with its own spelling, so a skin can be handled as a number or
 * as text. The enum fixes the numbers; a short-lived helper macro then builds the value-and-name
 * pairs passed to MOORVALE_ENUM_INFO. The two lists are separate, so a new skin needs an entry in
 * both.
 */
#pragma once
// Skin ids. A skin's family (SkinTypes) is its id / 100 * 100; 400 is a family of its own.
#include "game/core/data/EnumInfo.h"

namespace Game::Level::Unit {

// The integer division drops the last two digits: CleanerXmas is 106, 106 / 100 = 1, times 100
// gives 100, which is CleanerDefault. A new id must therefore stay inside the hundred of its
// family.
enum class SkinName : int {
    HostDefault = 0,
    ZoroDoruva = 1,
    HostGreen = 2,
    HostBlack = 3,
    HostWhite = 4,
    HostMatron = 5,
    HostXmas = 6,
    HostDusk = 7,
    HostLNY = 8,
    HostValentine = 9,
    HostApprentice = 10,
    CleanerDefault = 100,
    CleanerBlue = 101,
    CleanerGreen = 102,
    CleanerPurple = 103,
    CleanerYukata = 104,
    CleanerApprentice = 105,
    CleanerXmas = 106,
    CleanerLNY = 107,
    CleanerValentine = 108,
    ReceptionistDefault = 200,
    ReceptionistNinja = 201,
    ReceptionistMasked = 202,
    ReceptionistXmas = 203,
    ReceptionistLNY = 204,
    LoaderDefault = 300,
    LoaderBlue = 301,
    LoaderRed = 302,
    LoaderYellow = 303,
    LoaderYukata = 304,
    LoaderXmas = 305,
    LoaderValentine = 306,
    Special = 400,
    // The family formula would turn this into 99999900, which is no listed id, so NONE has to be
    // tested for before a family is derived.
    NONE = 99999999
};

}  // namespace Game::Level::Unit

// The # operator spells the argument as text, so name and value cannot drift apart:
// MOORVALE_SKIN(HostXmas) pairs SkinName::HostXmas with "HostXmas". Renaming an enumerator changes
// its text too.
#define MOORVALE_SKIN(N)                                     \
    std::pair {                                              \
        Game::Level::Unit::SkinName::N, std::string_view(#N) \
    }
MOORVALE_ENUM_INFO(Game::Level::Unit::SkinName, "Game.Level.Unit.SkinName", MOORVALE_SKIN(HostDefault),
                   MOORVALE_SKIN(ZoroDoruva), MOORVALE_SKIN(HostGreen), MOORVALE_SKIN(HostBlack),
                   MOORVALE_SKIN(HostWhite), MOORVALE_SKIN(HostMatron), MOORVALE_SKIN(HostXmas),
                   MOORVALE_SKIN(HostDusk), MOORVALE_SKIN(HostLNY), MOORVALE_SKIN(HostValentine),
                   MOORVALE_SKIN(HostApprentice), MOORVALE_SKIN(CleanerDefault), MOORVALE_SKIN(CleanerBlue),
                   MOORVALE_SKIN(CleanerGreen), MOORVALE_SKIN(CleanerPurple), MOORVALE_SKIN(CleanerYukata),
                   MOORVALE_SKIN(CleanerApprentice), MOORVALE_SKIN(CleanerXmas), MOORVALE_SKIN(CleanerLNY),
                   MOORVALE_SKIN(CleanerValentine), MOORVALE_SKIN(ReceptionistDefault),
                   MOORVALE_SKIN(ReceptionistNinja), MOORVALE_SKIN(ReceptionistMasked),
                   MOORVALE_SKIN(ReceptionistXmas), MOORVALE_SKIN(ReceptionistLNY),
                   MOORVALE_SKIN(LoaderDefault), MOORVALE_SKIN(LoaderBlue), MOORVALE_SKIN(LoaderRed),
                   MOORVALE_SKIN(LoaderYellow), MOORVALE_SKIN(LoaderYukata), MOORVALE_SKIN(LoaderXmas),
                   MOORVALE_SKIN(LoaderValentine), MOORVALE_SKIN(Special), MOORVALE_SKIN(NONE));
#undef MOORVALE_SKIN
