/*
 * Turns the argument list into the fields of CommandLine in one left-to-right pass, and holds the
 * help text. Options are matched by their exact text; those with a value pull in the following
 * argument through a local helper, and a number must be used up to its last character. The first
 * bad option ends the pass with its message, while fields set before it keep their new values.
 * Rules that join two options wait until the loop is done, so options may come in any order.
 * Repeating a single-value option overwrites it; --press and --move accumulate.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
// Succeeds only when strtod stops at the terminating zero, so "10" passes and "10s" does not. The
// empty check is needed because strtod also stops at the end of an empty string. Text such as
// "nan" or "inf" passes here, so the caller has to test for finite values.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
// from_chars skips no blanks and takes no plus sign, and a value too large for T comes back as an
// error instead of wrapping. For an unsigned T a minus sign fails too, so "-1" is refused; for int
// it parses, and callers check the range.
template <class T> bool ToInt(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// The defaults quoted in this text are written by hand: the window size is set in the struct and
// the 60 frames at the end of Parse, so a change there has to be repeated here.
std::string CommandLine::Usage() {
    return R"(usage: lodestar [options]

Runs the game in a window, or headless at fixed 1/60 s frames.

options:
  --help                    show this text and exit
  --headless                run without window and audio
  --seconds N               stop after N seconds of play (headless default 10)
  --profile DIR             keep the save store and logs in DIR
                            (default $XDG_DATA_HOME/lodestar or ~/.local/share/lodestar)
  --seed S                  seed of the game's random stream
  --report FILE             write a JSON summary of the run to FILE at the end
  --window WxH              window size in pixels (default 540x960, portrait)
  --screenshot FILE         write a PNG of the window after --frames frames, then exit
  --frames N                frames before the screenshot (default 60); a run that takes a
                            screenshot steps fixed 1/60 s frames, as a headless one does
  --ui-dump FILE            write the UI's layout as JSON at the frame of the screenshot
                            (or the last frame): every visible element's screen rect, draw
                            order, canvas layer and whether it takes taps
  --frame-trace FILE        write one line per frame to FILE: frame, game seconds, wall
                            and loop CPU milliseconds, objects, active scene (for finding
                            long frames and growth)
  --autopilot               let the built-in pilot play
  --check-invariants        check the game's rules every frame; the first broken one ends
                            the run with exit code 1
  --ab-test control|only-tickets
                            force the A/B branch instead of the stored draw
  --ads on|off              whether rewarded adverts are ready (default on)
  --time-source URL         plain-HTTP address whose Date header gives the internet time
                            (default: the tickets panel's own; a headless run without it
                            reaches no address beyond this machine)
  --audio-wav FILE          headless: write the mixed audio to a wave file
  --content DIR             read the game's content from DIR; it is checked as
                            --check-content does before the first frame
  --check-content [DIR]     check every scene, template, asset, table and sound of a
                            content folder (default: the one in use) without playing; lists
                            every error as "file: field: cause" and exits 2 when there is any
  --scene NAME              start in scene NAME instead of the first one
  --fixture                 show the engine's fixture scene instead of the game
  --no-vsync                do not wait for the display's refresh
  --press PATH@FRAME        press the button at scene path PATH (Hud/SafeArea/SettingsButton)
                            before frame FRAME; may be given more than once (screenshots)
  --move PATH=TARGET@FRAME  put the object at PATH (Ship) where the object at TARGET
                            (World1/ShopStation) is, before frame FRAME; may be repeated
)";
}

// Fields are not reset on entry; a second call on the same object would build on the results of
// the first.
std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like; false means the line ended.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--autopilot") {
            autopilot = true;
        } else if (a == "--check-invariants") {
            checkInvariants = true;
        } else if (a == "--fixture") {
            fixture = true;
        } else if (a == "--no-vsync") {
            vsync = false;
        } else if (a == "--press") {
            // PATH@FRAME: the scene path of a button and the frame at which it is pressed.
            if (!value(v)) return "--press needs PATH@FRAME";
            // The last '@' splits the text, so the path itself may contain one: "Hud/Play@30"
            // gives path "Hud/Play" and frame 30.
            size_t at = v.rfind('@');
            uint64_t frame = 0;
            if (at == std::string::npos || at == 0 || !ToInt(v.substr(at + 1), frame) || frame == 0)
                return "--press needs PATH@FRAME (a button's scene path and a frame >= 1)";
            presses.push_back({v.substr(0, at), frame});
        } else if (a == "--move") {
            if (!value(v)) return "--move needs PATH=TARGET@FRAME";
            // The first '=' ends the path and the last '@' starts the frame. For "A=B@3" eq is 1
            // and at is 3, which leaves the target "B"; "A=@3" has at 2, below eq + 2, and is
            // refused for its empty target.
            const size_t eq = v.find('='), at = v.rfind('@');
            uint64_t frame = 0;
            if (eq == std::string::npos || eq == 0 || at == std::string::npos || at < eq + 2 ||
                !ToInt(v.substr(at + 1), frame) || frame == 0)
                return "--move needs PATH=TARGET@FRAME (two scene paths and a frame >= 1)";
            moves.push_back({v.substr(0, eq), v.substr(eq + 1, at - eq - 1), frame});
        } else if (a == "--seconds") {
            double s = 0;
            // NaN compares false with everything, so it is refused by name, as is infinity.
            if (!value(v) || !ToDouble(v, s) || !std::isfinite(s) || s < 0)
                return "--seconds needs a number of seconds >= 0";
            // Stored only after every check, so an empty optional still means that no length was
            // asked for.
            seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ToInt(v, s)) return "--seed needs a whole number >= 0";
            seed = s;
        } else if (a == "--frames") {
            if (!value(v) || !ToInt(v, frames) || frames < 1)
                return "--frames needs a whole number >= 1";
        } else if (a == "--window") {
            size_t x = std::string::npos;
            // With no value x stays npos, so the test below covers both a missing value and a
            // missing 'x'. That test must come first, since the substr calls rely on a real
            // position.
            if (value(v)) x = v.find('x');
            if (x == std::string::npos || !ToInt(v.substr(0, x), windowWidth) ||
                !ToInt(v.substr(x + 1), windowHeight) || windowWidth < 64 || windowHeight < 64 ||
                windowWidth > 16384 || windowHeight > 16384)
                return "--window needs WIDTHxHEIGHT in pixels, e.g. 540x960";
        } else if (a == "--ab-test") {
            if (!value(v) || (v != "control" && v != "only-tickets"))
                return "--ab-test needs control or only-tickets";
            // Once the option is given the optional holds true or false; without it, it stays
            // empty and the stored draw is not overridden.
            onlyTickets = v == "only-tickets";
        } else if (a == "--ads") {
            if (!value(v) || (v != "on" && v != "off")) return "--ads needs on or off";
            ads = v == "on";
        } else if (a == "--profile") {
            if (!value(profile) || profile.empty()) return "--profile needs a folder";
        } else if (a == "--report") {
            if (!value(report) || report.empty()) return "--report needs a file name";
        } else if (a == "--screenshot") {
            // An empty name is refused because an empty field stands for "no screenshot" in the
            // checks after the loop.
            if (!value(screenshot) || screenshot.empty()) return "--screenshot needs a file name";
        } else if (a == "--ui-dump") {
            if (!value(uiDump) || uiDump.empty()) return "--ui-dump needs a file name";
        } else if (a == "--frame-trace") {
            if (!value(frameTrace) || frameTrace.empty()) return "--frame-trace needs a file name";
        } else if (a == "--audio-wav") {
            if (!value(audioWav) || audioWav.empty()) return "--audio-wav needs a file name";
        } else if (a == "--content") {
            if (!value(content) || content.empty()) return "--content needs a folder";
        } else if (a == "--check-content") {
            checkContent = true;
            // The folder is optional, so the next argument is looked at before it is taken: one
            // starting with '-' is left for the loop as an option.
            if (i + 1 < args.size() && !args[i + 1].starts_with("-")) checkContentDir = args[++i];
        } else if (a == "--time-source") {
            if (!value(timeSource) ||
                !(timeSource.starts_with("http://") || timeSource.starts_with("https://")))
                return "--time-source needs an http:// or https:// address";
        } else if (a == "--scene") {
            if (!value(scene) || scene.empty()) return "--scene needs a scene name";
        } else {
            return "unknown option '" + a + "'";
        }
    }
    // Zero can only mean that --frames was not given, as the option refuses anything below 1.
    if (!screenshot.empty() && frames == 0) frames = 60;
    if (headless && !screenshot.empty()) return "--screenshot needs a window (drop --headless)";
    return std::nullopt;
}

} // namespace platform
