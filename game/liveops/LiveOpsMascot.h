#pragma once
// The mascot of a live event, which also names the event's scenery variant ("_Static_" + name).
#include <string_view>

namespace Game::LiveOps {

enum class LiveOpsMascot : int {
    None = 0,
    Mouse = 1,
    HLW = 2,
    Xmas = 3,
    NewYear = 4,
    LNY = 5,
    Valentine = 6
};

// The member name; an unknown value reads as "None".
constexpr std::string_view LiveOpsMascotName(LiveOpsMascot mascot) {
    switch (mascot) {
        case LiveOpsMascot::Mouse:
            return "Mouse";
        case LiveOpsMascot::HLW:
            return "HLW";
        case LiveOpsMascot::Xmas:
            return "Xmas";
        case LiveOpsMascot::NewYear:
            return "NewYear";
        case LiveOpsMascot::LNY:
            return "LNY";
        case LiveOpsMascot::Valentine:
            return "Valentine";
        case LiveOpsMascot::None:
            break;
    }
    return "None";
}

}  // namespace Game::LiveOps
