// The moorvale executable: a window when a display is there, headless otherwise.
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/ModelChecksum.h"
#include "app/Session.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/engine/RunSummary.h"
#include "platform/render/IRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/DataDirectory.h"
#include "platform/text/CheckedNumber.h"
#include "platform/ui/PointerScript.h"

namespace {

// Holds the command line as typed: Parse fills it and Run reads it. An empty string or a zero
// window side means the option was not given, which is how Run tells a chosen value from a
// default. Run may still turn headless on after parsing.
struct Options {
    bool headless = false;
    double seconds = 10.0;
    // Needed because seconds already holds 10 by default. A headless run uses that default, while
    // a window sets an end time only when this is true and otherwise stays open until it is
    // closed.
    bool secondsGiven = false;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::string inputScript;
    std::string connectivityUrl;
    unsigned seed = 1;
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // Empty means the option was not given, and Run then chooses by whether a script plays. A
    // typed "none" is not the same as empty: it is kept even with a script.
    std::string adFault;
};

void PrintHelp() {
    std::cout << "Usage: moorvale [options]\n"
                 "  --headless            run without a window (forced when no display is present)\n"
                 "  --seconds N           run length: simulated seconds headless (default 10), real\n"
                 "                        seconds in a window (default: until the window closes)\n"
                 "  --data-dir DIR        where saves, settings, logs and the backend database live\n"
                 "                        (default $XDG_DATA_HOME/moorvale)\n"
                 "  --content-dir DIR     the game's content folder (default: the shipped content/)\n"
                 "  --screenshot PATH     write a PNG of the last frame to PATH\n"
                 "  --input FILE          a script of touches to play, one event a line:\n"
                 "                          <seconds> down|move|up <x> <y>   a finger, logical pixels\n"
                 "                                                           (540x960, origin bottom-left)\n"
                 "                          <seconds> back                   the back key (Escape)\n"
                 "                          <seconds> auto on|off            automatic play on or off\n"
                 "                        seconds of game time from the start, never going down;\n"
                 "                        '#' starts a comment line\n"
                 "  --seed N              seed of the random source (default 1)\n"
                 "  --connectivity-url U  address of the connectivity check (default: the app's own\n"
                 "                        loopback service host, <base>/generate_204)\n"
                 "  --window WxH          window size (e.g. 540x960)\n"
                 "  --fullscreen          open the window full screen\n"
                 "  --ad-fault MODE       developer setting for the house ads: none, not-ready,\n"
                 "                        show-fails or dismiss (closed before they pay). Default:\n"
                 "                        none, with the first-run consent dialog; not-ready and no\n"
                 "                        dialog while an --input script plays, as it was recorded\n"
                 "  --help                this text\n";
}

constexpr double kMaxSeconds = 1e7;  // about four months, far beyond any session
constexpr int kMaxWindowSide = 16384;

// A finite number of seconds in (0, kMaxSeconds], the whole text consumed.
std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0;
    // from_chars ignores the locale and skips no leading space, so " 5" is an error. It also stops
    // quietly at the first character it cannot use: "1.5s" yields 1.5 with ptr at the "s", which
    // the end check below refuses.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan". A NaN would pass both comparisons, since each is
    // false for it, so the finite check has to be there.
    if (!std::isfinite(value) || value <= 0 || value > kMaxSeconds) return std::nullopt;
    return value;
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    // Arguments are handled from left to right and the first bad one ends the parse. A repeated
    // option keeps its last value, and --help counts only once it is reached: "--seed x --help"
    // reports the seed and returns 2.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                std::cerr << "moorvale: " << a << " needs a value\n";
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as an option. The
            // argument is taken as it stands, even when it begins with dashes.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) return 2;
            auto seconds = ParseSeconds(v);
            if (!seconds) {
                std::cerr << "moorvale: --seconds needs a number of seconds above 0 and at most "
                          << kMaxSeconds << ", got '" << v << "'\n";
                return 2;
            }
            o.seconds = *seconds;
            o.secondsGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return 2;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return 2;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return 2;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return 2;
        } else if (a == "--connectivity-url") {
            if (!value(o.connectivityUrl)) return 2;
        } else if (a == "--seed") {
            if (!value(v)) return 2;
            auto seed = Platform::CheckedNumber::FromText<uint32_t>(v);
            if (!seed) {
                std::cerr << "moorvale: --seed needs a whole number from 0 to 4294967295, got '" << v
                          << "'\n";
                return 2;
            }
            o.seed = *seed;
        } else if (a == "--window") {
            if (!value(v)) return 2;
            const auto x = v.find('x');
            std::optional<int> w, h;
            // "540x960" splits at index 3 into "540" and "960". With no "x" both numbers stay
            // unset and the check below reports it like any other bad size.
            if (x != std::string::npos) {
                w = Platform::CheckedNumber::FromText<int>(std::string_view(v).substr(0, x));
                h = Platform::CheckedNumber::FromText<int>(std::string_view(v).substr(x + 1));
            }
            if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
                std::cerr << "moorvale: --window needs WIDTHxHEIGHT, each from 1 to " << kMaxWindowSide
                          << ", got '" << v << "'\n";
                return 2;
            }
            o.windowWidth = *w;
            o.windowHeight = *h;
        } else if (a == "--ad-fault") {
            if (!value(v)) return 2;
            // Checked against the fixed words here, so that ParseAdFault in Run is handed only one
            // of these four.
            if (v != "none" && v != "not-ready" && v != "show-fails" && v != "dismiss") {
                std::cerr << "moorvale: --ad-fault needs none, not-ready, show-fails or dismiss, got '" << v
                          << "'\n";
                return 2;
            }
            o.adFault = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            std::cerr << "moorvale: unknown option '" << a << "' (see --help)\n";
            return 2;
        }
    }
    return std::nullopt;
}

// Returns 0 after a good run or --help, 2 when an option, the script or the content folder is
// unusable, and 1 when the data folder, the session or the screenshot fails. The checks that give
// 2 all come before the data folder is acquired.
int Run(int argc, char** argv) {
    Options options;
    if (auto code = Parse(argc, argv, options)) return *code;
    // Only the presence of the variables is tested, so one that is set but empty counts as a
    // display. If no window can be opened after all, the session goes headless by itself.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) options.headless = true;
    std::optional<Platform::UI::PointerScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = Platform::UI::PointerScript::Load(options.inputScript, error);
        if (!script) {
            std::cerr << "moorvale: --input: " << error << "\n";
            return 2;
        }
    }
    // Both folders have to be set before ContentDir and DataDir are asked for below, or the checks
    // would look at the default places.
    if (!options.dataDir.empty()) Platform::Paths::SetDataDir(options.dataDir);
    if (!options.contentDir.empty()) Platform::Paths::SetContentDir(options.contentDir);
    {
        // Without its content the game has no world: say so rather than show an empty one.
        std::error_code ec;
        const auto content = Platform::Paths::ContentDir();
        // The overload with an error code returns false when the path cannot be examined, so that
        // case gets the same message instead of an exception.
        if (!std::filesystem::is_regular_file(content / "Scenes" / "Build.json", ec)) {
            std::cerr << "moorvale: the content folder " << content.string()
                      << " is missing or has no Scenes/Build.json\n";
            return 2;
        }
    }
    // Files made from here on (saves, the backend database, secrets) are the user's alone.
    ::umask(077);
    std::string dataDirError;
    // Kept in a local declared before the session, so on every way out of Run, an exception
    // included, it is destroyed only after the session has stopped.
    auto dataDir = Platform::DataDirectory::Acquire(Platform::Paths::DataDir(), dataDirError);
    if (!dataDir) {
        std::cerr << "moorvale: " << dataDirError << "\n";
        return 1;
    }
    // Information lines go to the log file only; the terminal shows warnings and errors.
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Warning);

    App::SessionOptions sessionOptions;
    sessionOptions.headless = options.headless;
    sessionOptions.windowWidth = options.windowWidth;
    sessionOptions.windowHeight = options.windowHeight;
    sessionOptions.fullscreen = options.fullscreen;
    sessionOptions.seed = options.seed;
    sessionOptions.connectivityUrl = options.connectivityUrl;
    sessionOptions.logFile = Platform::Paths::DataDir() / "logs" / "moorvale.log";
    // A script replays a recorded run: no ad and no consent dialog came in its way.
    const bool recorded = script.has_value();
    // An explicit mode wins over the choice made from the script: with a script and no option the
    // result is not-ready, with a script and "show-fails" it is show-fails.
    sessionOptions.adFault = Platform::Services::ParseAdFault(
        options.adFault.empty() ? (recorded ? "not-ready" : "none") : options.adFault);
    sessionOptions.askConsent = !recorded;
    sessionOptions.automaticOffers = !recorded;
    sessionOptions.eventStartPopups = !recorded;
    // Stops whatever it started when this scope ends, an exception included.
    App::Session session(std::move(sessionOptions));
    if (!session.Start()) {
        std::cerr << "moorvale: " << session.Error() << "\n";
        return 1;
    }
    // A boot scene that cannot be loaded does not end the run: the failure is logged, the world is
    // empty and the frames below still run.
    session.Boot();
    if (script) Platform::UI::PointerScript::Play(std::move(*script));

    int frames = 0;
    // Asks the session and not the options, because Start may have fallen back to headless. Such a
    // run then ends after options.seconds, 10 unless given, as there is no window to close.
    if (session.Headless()) {
        frames = Platform::Application::RunHeadless(options.seconds);
    } else {
        if (options.secondsGiven) {
            // The end is counted from here, after start-up and boot, so loading takes nothing from
            // the requested time. With the clock at 3 and --seconds 20, the first poll at 23 or
            // later quits.
            const double end = Platform::Clock::NowSeconds() + options.seconds;
            Platform::MainThread::AddPoller([end] {
                if (Platform::Clock::NowSeconds() >= end) Platform::Application::Quit();
            });
        }
        frames = Platform::Application::Run();
    }
    int exitCode = 0;
    // A headless screenshot is drawn anew with smooth edges, as the window shows them.
    if (auto* headless = dynamic_cast<Platform::NullRenderer*>(session.View());
        headless && !options.screenshot.empty())
        headless->SetSamples(4);
    // A failed screenshot only changes the exit code, so the saves are still settled and the
    // summary still printed. The picture is taken before Stop, while the session's renderer is
    // still running.
    if (!options.screenshot.empty() && !session.View()->SaveScreenshot(options.screenshot)) exitCode = 1;
    // Let the quit save finish before the model is read back.
    session.SettleSaves();
    // The summary names the saved model by a checksum: two runs of one replay print the same.
    if (const auto checksum = App::SavedModelChecksum()) Platform::RunSummary::Set("model", *checksum);
    std::string summary = Platform::RunSummary::ToLine();
    std::cout << "moorvale: frames=" << frames << (summary.empty() ? "" : " ") << summary << "\n";
    // Pushed out before Stop, so trouble while stopping cannot hold the summary back.
    std::cout.flush();
    // Stopped here by name once the summary is out; the destructor's later stop then finds nothing
    // left to do.
    session.Stop();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes (a disk that fills during start-up, say) ends with a sentence, not an abort.
    try {
        // Because main catches everything, the stack is sure to be unwound: the session's
        // destructor has stopped its services before either message is printed.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "moorvale: stopped: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "moorvale: stopped by an unknown error\n";
    }
    // Reached only through one of the handlers, with the same code as a failed start.
    return 1;
}
