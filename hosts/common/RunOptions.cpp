/*
 * Turns the command line into a RunOptions value or a one-line reason why it cannot. The arguments
 * are walked once from left to right; an option that takes a value uses up the next argument, and
 * small helpers check numbers, FRAME:FILE pairs and window sizes before anything is stored. The
 * first bad argument ends the parse. Nothing is run, opened or printed here: flags such as help
 * are merely recorded for the caller.
 */
#include "hosts/common/RunOptions.h"

#include <cerrno>
#include <cstdlib>

namespace qh {

namespace {

// Accepts a whole decimal number from low to high, both included, and writes `out` on success
// alone.
bool parseInt(const std::string& s, long long low, long long high, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would make a good
    // number fail.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number, so "12x" and "x" are both
    // refused.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseFrameFile(const std::string& s, FrameFile& out) {
    // The split is at the first colon, so the file name may hold more of them: "30:C:/a.png" is
    // frame 30 and file "C:/a.png". A missing frame or an empty file name is refused.
    size_t colon = s.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 == s.size() || !parseInt(s.substr(0, colon), 0, 100000000, frame))
        return false;
    out = {static_cast<int>(frame), s.substr(colon + 1)};
    return true;
}

// "WxH", each side 1..16384 points.
bool parseWindowSize(const std::string& s, int& width, int& height) {
    // "10x20x30" fails because all that follows the first x must be one number. Both sides are
    // checked before either is written, so a failure leaves the size as it was.
    const size_t x = s.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseInt(s.substr(0, x), 1, 16384, w) || !parseInt(s.substr(x + 1), 1, 16384, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

// The ranges, words and option names here are repeated by hand in parse(), so a change in one
// needs the same change in the other.
const char* RunOptions::usage() {
    return "usage: quarryhook-run [options]\n"
           "  --headless            run without a window (also when no display is there)\n"
           "  --frames N            frames to run (headless default 600; window: until closed)\n"
           "  --seed S              seed of the random source (default 1)\n"
           "  --lang CH|EN          asset language (default from the system language)\n"
           "  --store PATH          profile store file (default under the user's data directory)\n"
           "  --snapshot FRAME:FILE write a PNG after that frame (repeatable)\n"
           "  --dump FRAME:FILE     write the scene's node tree as JSON after that frame (repeatable)\n"
           "  --input FILE          replay an input script (docs/input-script.md)\n"
           "  --record FILE         window only: write what the player did as an input script\n"
           "  --window WxH          window only: open at W x H points (default: the largest of the\n"
           "                        game's aspect that fits the display, at most 1280 x 720)\n"
           "  --frame-times FILE    write each frame's update and draw time in ms, one line a frame\n"
           "  --purchases MODE      approve|decline|ignore purchase requests (default approve)\n"
           "  --log FILE            also write the log to FILE\n"
           "  --assets DIR          asset folder (default ./assets or $QH_ASSET_ROOT)\n"
           "  --autoplay            the game plays itself (a bot seeded from --seed taps and presses back)\n"
           "  --gate N              start gate N (1..90) at once, with the profile's role and props\n"
           "  --list-assets         print the screen table the game runs on as JSON, and start nothing\n"
           "  --help                this text\n";
}

// Reading starts at index 0, so `args` must come without the program name. When a single-valued
// option is repeated the last one wins, while --snapshot and --dump add up. `error` is set when
// nothing is returned and is otherwise left alone.
std::optional<RunOptions> RunOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto fail = [&](const std::string& why) {
            error = why;
            return std::nullopt;
        };
        // A new option without a value has to be listed here, or it would swallow the argument
        // after it.
        bool takesValue = a != "--headless" && a != "--help" && a != "-h" && a != "--autoplay" && a != "--list-assets";
        if (takesValue && i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string v = takesValue ? args[++i] : std::string();
        long long n = 0;
        FrameFile f;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--list-assets") o.listAssets = true;
        else if (a == "--frames") {
            if (!parseInt(v, 0, 100000000, n)) return fail("--frames takes a count");
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            // The upper limit is the largest uint32_t, so the cast below loses nothing.
            if (!parseInt(v, 0, 4294967295ll, n)) return fail("--seed takes a number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--gate") {
            if (!parseInt(v, 1, 90, n)) return fail("--gate takes a gate from 1 to 90");
            o.gate = static_cast<int>(n);
        } else if (a == "--lang") {
            // Checked first, so languageFromCode() is called with one of these two codes and
            // nothing else.
            if (v != "CH" && v != "EN") return fail("--lang takes CH or EN");
            o.language = Application::languageFromCode(v);
        } else if (a == "--snapshot" || a == "--dump") {
            if (!parseFrameFile(v, f)) return fail(a + " takes FRAME:FILE");
            (a == "--snapshot" ? o.snapshots : o.dumps).push_back(f);
        } else if (a == "--purchases") {
            if (v != "approve" && v != "decline" && v != "ignore")
                return fail("--purchases takes approve, decline or ignore");
            o.purchases = v;
        } else if (a == "--window") {
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) return fail("--window takes WxH, e.g. 1024x614");
        } else if (a == "--store") o.storePath = v;
        else if (a == "--input") o.inputPath = v;
        else if (a == "--record") o.recordPath = v;
        else if (a == "--frame-times") o.frameTimesPath = v;
        else if (a == "--log") o.logPath = v;
        else if (a == "--assets") o.assetRoot = v;
        else return fail("unknown option " + a);
    }
    // Options are checked one at a time and not against each other: --record, which the usage text
    // calls window only, parses next to --headless.
    return o;
}

} // namespace qh
