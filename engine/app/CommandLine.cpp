/*
 * Turns the argument list into an Options value in one left-to-right pass, and supplies the help
 * text and the fallback data folder. Flags set a field directly; options with a value take the
 * next argument through a shared helper, and numbers must then pass a strict parse and a range
 * check. The first fault stops the pass and is returned as text, so callers look at the error
 * before using the options.
 */
#include "engine/app/CommandLine.hpp"

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {
// True only when the entire text is one number that fits T: "12x", "", " 5" and "+5" all fail. out
// can already hold 12 after "12x" fails, so callers must give up on false rather than go on with
// the value.
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// On an error the options read so far stay in the result. A repeated option overwrites its earlier
// value, except --screenshot, which adds one more entry each time.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read it as an option. "--lang --headless" fails with "--lang needs a value", while a
        // single dash passes: "--frames -5" gets through here and is refused by the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--debug-draw") o.debugDraw = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--version") o.version = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return r;
            o.assetsDir = v;
        } else if (a == "--input") {
            if (!value(v)) return r;
            o.inputFile = v;
        } else if (a == "--report") {
            if (!value(v)) return r;
            o.reportFile = v;
        } else if (a == "--lang") {
            if (!value(o.lang)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Refusing values below 1 keeps -1 free to mean "until quit".
            if (!ParseNumber(v, o.frames) || o.frames < 1) {
                r.error = "--frames needs a whole number of frames above 0, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // The seed is an unsigned 32-bit number, so "-1" and 4294967296 are refused, and
            // 4294967295 is the largest accepted.
            if (!ParseNumber(v, o.seed)) {
                r.error = "--seed needs a whole number, not \"" + v + "\"";
                return r;
            }
            // Tells an explicit "--seed 1" from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--window") {
            if (!value(v)) return r;
            // Splits at the first x: "1920x1080" gives 1920 and 1080. In "800x600x2" the second
            // part is "600x2", which the strict parse refuses. The npos test comes first so that
            // the halves are only cut when there is a separator.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 || o.windowHeight < 120 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                r.error = "--window needs WIDTHxHEIGHT (at least 160x120), not \"" + v + "\"";
                return r;
            }
            o.windowGiven = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            Screenshot shot;
            auto at = v.rfind('@');
            if (at != std::string::npos) {
                if (!ParseNumber(v.substr(at + 1), shot.frame) || shot.frame < 1) {
                    r.error = "--screenshot needs FILE or FILE@FRAME with a frame above 0, not \"" + v + "\"";
                    return r;
                }
                v = v.substr(0, at);
            }
            // Tested after the frame is cut off, so "@30" is caught here as well as an empty
            // argument.
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            shot.file = v;
            o.screenshots.push_back(std::move(shot));
        } else {
            r.error = "unknown option \"" + a + "\" (see --help)";
            return r;
        }
    }
    return r;
}

std::string UsageText() {
    return "usage: scrollbound [options]\n"
           "  --scene NAME           start in this scene once the profile is loaded\n"
           "  --data-dir DIR         keep the profile and settings in DIR\n"
           "  --assets DIR           read the game's files from DIR (default: SCROLLBOUND_ASSETS)\n"
           "  --headless             no window and no sound; fixed 1/60 s frames\n"
           "  --frames N             quit after N frames (the profile is saved as on a normal quit)\n"
           "  --input FILE           replay recorded actions (one per line: TRIGGER ACTION)\n"
           "  --screenshot FILE[@N]  write the picture of frame N (default: the last) as PNG;\n"
           "                         may be given several times\n"
           "  --report FILE          write a JSON summary when the run ends\n"
           "  --lang CODE            device language (en, ru)\n"
           "  --window WxH           window size in pixels\n"
           "  --fullscreen           full screen\n"
           "  --seed N               seed of the random source (headless runs use 1)\n"
           "  --debug-draw           draw colliders, rays and triggers\n"
           "  --verbose              print the developer's debug lines\n"
           "  --version              print the version\n"
           "  --help                 print this text\n";
}

// With XDG_DATA_HOME=data and HOME=/home/u the first is skipped and the result is
// /home/u/.local/share/scrollbound. On an empty result the runner refuses to start unless
// --data-dir was given.
std::filesystem::path DefaultDataDir() {
    // Relative locations would move the profile with the working folder: they are not used.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::filesystem::path(x) / "scrollbound";
    if (const char* h = std::getenv("HOME"); h && *h == '/') return std::filesystem::path(h) / ".local/share/scrollbound";
    return {};
}

} // namespace engine
