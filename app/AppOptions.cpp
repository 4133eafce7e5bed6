/*
 * Sets up the command line on a CLI11 app so that a later parse writes into the caller's
 * AppOptions. Checks look at an argument's text before it is converted or stored, and they answer
 * with an empty string to accept it or with a message to refuse it. The bindings hold references
 * to the options object, which must therefore outlive the parse. Options that exclude or need
 * another one take the pointer returned when that other one was added, so it has to be declared
 * first.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "app/InputScript.h"
#include "core/SavedKeys.h"
#include "engine/base/DecimalChars.h"

namespace {

// CLI11 takes "nan", "inf" and numbers past a type's range in ways that never end a run or
// silently wrap; these checks see the text first, and a refusal names the option (exit 2).

bool wholeText(std::string_view text, const char* end) {
    // Number parsing stops at the first character it cannot use, so success alone is not enough:
    // for "12x" the end pointer stays at the x and the text is refused.
    return !text.empty() && end == text.data() + text.size();
}

const CLI::Validator kGameSeconds(
    [](std::string& text) -> std::string {
        double v = 0;
        const auto [end, ec] = vmq::decimalFromChars(text.data(), text.data() + text.size(), v);
        // "90" passes, "90s" fails because the s is left over, and "0" fails because the bound is
        // exclusive. The finite test turns away "nan" and "inf", which can parse as valid doubles.
        if (ec == std::errc() && wholeText(text, end) && std::isfinite(v) && v > 0 &&
            v <= InputScript::kMaxSeconds) {
            return {};
        }
        return fmt::format("expected game seconds above 0 and at most {:g} (a day), got '{}'",
                           InputScript::kMaxSeconds, text);
    },
    "SECONDS");

// std::from_chars takes a minus sign but no leading plus or blank, reads base 10, and reports a
// number too large for long as an error instead of wrapping it. So "-5" passes while "+5" and
// "0x10" are refused. The message prints the limits because the width of long differs between
// platforms.
const CLI::Validator kSeedNumber(
    [](std::string& text) -> std::string {
        long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && wholeText(text, end)) return {};
        return fmt::format("expected a whole number from {} to {}, got '{}'",
                           std::numeric_limits<long>::min(), std::numeric_limits<long>::max(),
                           text);
    },
    "N");

}  // namespace

void addAppOptions(CLI::App& app, AppOptions& o) {
    app.description("vmqotl: a one-touch arcade game. Tap to launch the character from its ring.");
    CLI::Option* level = app.add_option("--level", o.level, "Open level N directly (normal mode)")
                             ->check(CLI::Range(1, savedkey::kLevelCount));
    app.add_option("--play-code", o.playCode,
                   "Play the level a level code holds (a bad code stops here, exit 2)")
        ->type_name("CODE")
        ->excludes(level);
    app.add_option("--code-of", o.codeOf,
                   "Print the level code of a level file and exit (a file that is no playable "
                   "level stops here, exit 2)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    // There is no existing-file check here, unlike for --code-of, because "-" stands for standard
    // input and would be refused as a missing file.
    CLI::Option* prove =
        app.add_option("--prove", o.prove,
                       "Search a level file (- reads standard input) for a three-star route, "
                       "headless, print what was found as 'proof ...' lines and exit: 0 proven, "
                       "4 no route found, 2 no playable level")
            ->type_name("FILE");
    // The field keeps its default of 0 when this option is not given. The range starts at 0.5, so
    // a given slice can never be mistaken for that default.
    app.add_option("--prove-slice", o.proveSliceMs,
                   "With --prove: search in slices of MS milliseconds, one per 1/60 s frame, "
                   "as the browser does, and print their number and the longest")
        ->type_name("MS")
        ->check(CLI::Range(0.5, 1000.0))
        ->needs(prove);
    app.add_flag("--extreme", o.extreme, "With --level: play it in extreme mode");
    app.add_flag("--headless", o.headless,
                 "No window and no audio device; fixed 1/60 s frames as fast as possible");
    app.add_option("--display-rate", o.displayRate,
                   "With --headless: simulate a display of HZ frames a second (1 to 1000); "
                   "the game still steps 1/60 s, each frame runs the steps due by its time")
        ->type_name("HZ")
        ->check(CLI::Range(1.0, 1000.0));
    app.add_option("--run-for", o.runFor, "Stop after SECONDS of game time (at most 86400)")
        ->check(kGameSeconds);
    app.add_option("--seed", o.seed, "Seed the random generators with N instead of the time")
        ->check(kSeedNumber);
    app.add_option("--data-dir", o.dataDir, "Folder of the save store (default: user data folder)");
    app.add_option("--res-root", o.resRoot,
                   "Folder that holds res/ (default: next to the binary, or the installed data)")
        ->check(CLI::ExistingDirectory);
    // A callback is used because the WxH text goes through parseWindowSize instead of CLI11's own
    // conversion. It captures the options by reference and runs during the parse.
    app.add_option_function<std::string>(
           "--window",
           [&o](const std::string& text) {
               // The check below has parsed the same text by the time this runs and has reported
               // any problem, so the message is dropped here.
               std::string error;
               o.window = parseWindowSize(text, error);
           },
           "Open the window at WxH screen points (default: the largest whole multiple of "
           "540x304 inside 90% of the screen's usable area); headless, draw frames and the "
           "screenshot at WxH pixels (default 1080x608)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string error;
                return parseWindowSize(text, error) ? std::string{} : error;
            },
            ""));
    app.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE at exit: in a window, the pixels the "
                   "window's renderer drew (bars included); headless, the frame drawn with the "
                   "software renderer (1080x608 unless --window); exit status 2 when it cannot "
                   "be written")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The picture is written only at exit, so an empty name is refused at the parse,
                // before a whole run is spent.
                return text.empty() ? std::string("--screenshot needs a file name") : std::string{};
            },
            ""));
    // Only the file's existence is checked here; the lines in it are judged later by InputScript,
    // which has its own error messages.
    app.add_option("--script", o.script,
                   "Input events at game times, one per line: '<s> tap <x> <y>', "
                   "'<s> drag <x1> <y1> <x2> <y2> [s]', '<s> hold <x> <y> [s]' (a long press), "
                   "'<s> pinch <x> <y> <scale> [s]', '<s> wheel <up|down> [n]', "
                   "'<s> key <back|left|right|up|down|pageup|pagedown|enter|backspace>', "
                   "'<s> type \"TEXT\"' (typed or pasted text, e.g. a level code), "
                   "'<s> wait check [real s]' (hold until the editor's check answers); prints a "
                   "'result:' line at exit")
        ->check(CLI::ExistingFile);
    app.add_option("--record", o.record,
                   "Write every tap and back key of the run to FILE as a --script, with a header "
                   "naming the version, the start and the seed (a seed is chosen when none is "
                   "given); replay it with --script and the same --seed")
        ->type_name("FILE");
    app.add_option("--java-class-path", o.javaClassPath,
                   "Java class path for the embedded JVM host of the platform bridge");
}
