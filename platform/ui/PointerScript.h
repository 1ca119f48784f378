#pragma once
// A small script of touches for headless (and window) runs, one event a line:
//
//   # seconds  event  x    y        (x, y in logical screen pixels, origin bottom-left)
//   1.5        down   270  480
//   1.6        move   280  470
//   1.7        up     280  470
//   3.0        back                 (the back key: Escape pressed and released)
//   4.0        auto   on            (automatic play on; "off" hands the player back)
//
// Times are seconds of game time from the start of the run and never go down; blank lines and
// lines starting with '#' are skipped. Each event is fed in the first frame at or after its time
// and is seen by the game the frame after, as a window's events would be. One finger plays the
// whole script.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform::UI {

struct PointerScriptEvent {
    enum class Kind { Down, Move, Up, Back, Auto };
    double time = 0;
    Kind kind = Kind::Down;
    Vector2 position;
    bool on = false;  // Auto: on or off
    friend bool operator==(const PointerScriptEvent&, const PointerScriptEvent&) = default;
};

// Who acts on a script's automatic-play switch.
class IAutoPlaySwitch {
public:
    virtual ~IAutoPlaySwitch() = default;
    virtual void SetAutoPlay(bool on) = 0;
};

class PointerScript {
public:
    // None with error set ("line N: ...") when a line is malformed.
    static std::optional<PointerScript> Parse(std::string_view text, std::string& error);
    // None with error set when the file cannot be read or is malformed.
    static std::optional<PointerScript> Load(const std::filesystem::path& path, std::string& error);

    const std::vector<PointerScriptEvent>& events() const { return _events; }

    // Feeds the events due at this game time into the engine's input; returns how many it fed.
    int FeedUntil(double now);
    bool finished() const { return _next >= _events.size() && !_backHeld; }

    // Plays a script from the frame loop, timed from now (one at a time; a new one replaces it).
    static void Play(PointerScript script);
    static void Stop();

    // Where the automatic-play switch goes, set once by the wiring: the platform knows no game.
    // None (the default) drops the switch.
    static void SetAutoPlaySwitch(std::shared_ptr<IAutoPlaySwitch> target);

private:
    std::vector<PointerScriptEvent> _events;
    size_t _next = 0;
    bool _backHeld = false;
    bool _fingerDown = false;
};

}  // namespace Platform::UI
