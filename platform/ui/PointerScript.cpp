/*
 * Turns script text into a time-ordered list of events and replays it into the engine's input.
 * Parse builds the list, Play wraps it in a single heap-held player, and a main-thread poller then
 * calls FeedUntil with the seconds since Play. The cursor, the finger state and the held back key
 * live in the script itself, so a replay carries on from one poll to the next. Automatic-play
 * events go to a shared switch target instead of the input.
 */
#include "platform/ui/PointerScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace Platform::UI {

namespace {
constexpr long long kFinger = 1;

// The returned views point into the caller's line, so they last only as long as its text. A
// carriage return counts as a blank, which lets files with Windows line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be used up, so "1.5s" fails, and so do "inf" and "nan".
bool Number(std::string_view w, double& out) {
    const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
}

struct Player {
    PointerScript script;
    double startTime = 0;
    int poller = 0;
};
std::unique_ptr<Player>& Current() {
    static std::unique_ptr<Player> p;
    return p;
}
// With no game wired, a script's switch has nobody to act on.
class DroppedAutoPlaySwitch final : public IAutoPlaySwitch {
public:
    void SetAutoPlay(bool) override {}
};
// Holds a non-null target from first use on, which is why FeedUntil calls it without a check.
std::shared_ptr<IAutoPlaySwitch>& AutoPlaySwitch() {
    static std::shared_ptr<IAutoPlaySwitch> target = std::make_shared<DroppedAutoPlaySwitch>();
    return target;
}
}  // namespace

// Stops at the first bad line and returns nothing of what it had read. Equal times are accepted
// and keep their order in the file.
std::optional<PointerScript> PointerScript::Parse(std::string_view text, std::string& error) {
    PointerScript s;
    int lineNo = 0;
    double last = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        // Without a final newline the rest becomes the last line, and emptying the text ends the
        // loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        const auto w = Words(line);
        // Skipped lines have been counted already, so error messages match the line numbers in the
        // file.
        if (w.empty() || w[0].front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        PointerScriptEvent e;
        if (!Number(w[0], e.time) || e.time < 0)
            return fail("the time must be a number of seconds, 0 or more");
        if (e.time < last) return fail("times must not go down");
        if (w.size() < 2) return fail("an event (down, move, up, back or auto) must follow the time");
        if (w[1] == "back") {
            if (w.size() != 2) return fail("back takes no position");
            e.kind = PointerScriptEvent::Kind::Back;
        } else if (w[1] == "auto") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return fail("auto takes on or off");
            e.kind = PointerScriptEvent::Kind::Auto;
            e.on = w[2] == "on";
        } else {
            if (w[1] == "down")
                e.kind = PointerScriptEvent::Kind::Down;
            else if (w[1] == "move")
                e.kind = PointerScriptEvent::Kind::Move;
            else if (w[1] == "up")
                e.kind = PointerScriptEvent::Kind::Up;
            else
                return fail("unknown event '" + std::string(w[1]) + "' (down, move, up, back or auto)");
            double x = 0, y = 0;
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
                return fail("'" + std::string(w[1]) + "' needs x and y in pixels");
            e.position = {static_cast<float>(x), static_cast<float>(y)};
        }
        last = e.time;
        s._events.push_back(e);
    }
    return s;
}

std::optional<PointerScript> PointerScript::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto s = Parse(ss.str(), error);
    // Puts the path in front of Parse's message, giving "path: line N: ...".
    if (!s) error = path.string() + ": " + error;
    return s;
}

// Takes events in order from the cursor, so a late call catches up on everything due, except that
// a back event ends the call. With back and down both at 3.0, one call presses Escape and the next
// releases it and then feeds the down.
int PointerScript::FeedUntil(double now) {
    int fed = 0;
    // The back key is released one frame after it was pressed, so the press is seen.
    if (_backHeld) {
        Input::FeedKey(KeyCode::Escape, false);
        _backHeld = false;
    }
    // The small tolerance keeps rounding in the subtraction of the start time from delaying an
    // event by a frame.
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        const PointerScriptEvent& e = _events[_next++];
        ++fed;
        switch (e.kind) {
            case PointerScriptEvent::Kind::Down:
                // A second down without an up first lifts the finger.
                if (_fingerDown) Input::FeedFingerUp(kFinger, e.position);
                Input::FeedFingerDown(kFinger, e.position);
                _fingerDown = true;
                break;
            case PointerScriptEvent::Kind::Move:
                // A move or an up without a finger down feeds nothing, yet it still counts as fed.
                if (_fingerDown) Input::FeedFingerMove(kFinger, e.position);
                break;
            case PointerScriptEvent::Kind::Up:
                if (_fingerDown) Input::FeedFingerUp(kFinger, e.position);
                _fingerDown = false;
                break;
            case PointerScriptEvent::Kind::Auto:
                AutoPlaySwitch()->SetAutoPlay(e.on);
                break;
            case PointerScriptEvent::Kind::Back:
                Input::FeedKey(KeyCode::Escape, true);
                _backHeld = true;
                return fed;  // the release comes next frame
        }
    }
    return fed;
}

void PointerScript::Play(PointerScript script) {
    Stop();
    auto p = std::make_unique<Player>();
    p->script = std::move(script);
    p->startTime = Time::unscaledTime();
    // The poller keeps this raw pointer. It stays valid when the unique_ptr is moved below,
    // because the Player itself does not move.
    Player* raw = p.get();
    p->poller =
        MainThread::AddPoller([raw] { raw->script.FeedUntil(Time::unscaledTime() - raw->startTime); });
    Current() = std::move(p);
}

void PointerScript::SetAutoPlaySwitch(std::shared_ptr<IAutoPlaySwitch> target) {
    // A null target brings back the dropping switch, so the stored pointer stays non-null.
    AutoPlaySwitch() = target ? std::move(target) : std::make_shared<DroppedAutoPlaySwitch>();
}

void PointerScript::Stop() {
    if (auto& p = Current()) {
        // The poller must go before the Player is freed, since its callback points into it.
        MainThread::RemovePoller(p->poller);
        p.reset();
    }
}

}  // namespace Platform::UI
