/*
 * Turns the command line's words into an Options value, or into a single error line at the first
 * word it cannot accept. ParseOptions walks the list once, matching each word against the known
 * option names; options that take a value pull the next word through a shared lambda, which also
 * moves the walk past it. Numbers and window sizes go through strict helpers that accept a text
 * only as a whole, and text typed by the user is escaped before it enters a message. Combinations
 * that exclude each other are checked after the walk, so the order of the options does not matter
 * there. The usage text is kept separately and does not drive the parsing.
 */
#include "app/options.h"

#include <charconv>

#include <fmt/format.h>

#include "lobby/feature_switches.h"
#include "records/localization_manager.h"

namespace sinkhole {

namespace {
// Succeeds only when the entire text is one number that fits T. Empty text, a leading space or
// plus sign, and a value too large for T all fail. On failure out may already have changed: "12x"
// stores 12 and then returns false, so callers must not use it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops quietly at the first character it cannot use, so without the end test
    // "30abc" would pass as 30.
    return ec == std::errc() && p == end;
}

// An argument as it appears in an error message: quoted, with control characters escaped so that
// the message stays one line whatever was typed.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters below; as unsigned they pass through, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A newline, for example, comes out as the four characters \x0a.
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += ch;
        }
    }
    return out + '"';
}
// "WxH" with both sides whole numbers in the window's range.
bool ParseWindowSize(const std::string& s, int& w, int& h) {
    // The split is at the first x only: "720x1280" gives "720" and "1280", while "1x2x3" leaves
    // "2x3" for the height, which ParseNumber refuses. A missing side is an empty text and fails
    // the same way.
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    // Parsed into locals so that w and h keep their old values unless both sides are valid.
    int pw = 0;
    int ph = 0;
    if (!ParseNumber(s.substr(0, x), pw) || !ParseNumber(s.substr(x + 1), ph)) {
        return false;
    }
    if (pw < kMinWindowSide || pw > kMaxWindowSide || ph < kMinWindowSide || ph > kMaxWindowSide) {
        return false;
    }
    w = pw;
    h = ph;
    return true;
}
}  // namespace

const char* UsageText() {
    // A new option needs a line here as well as its branch in ParseOptions, since neither is
    // derived from the other.
    return "usage: sinkhole [options]\n"
           "  --headless           run without a window\n"
           "  --mode M             Timer, Multiplayer, BattleRoyale or SpeedRun\n"
           "  --seed S             seed of the random source (default 0)\n"
           "  --frames N           stop after N frames\n"
           "  --rounds N           headless: play N matches, lobby to lobby (default 1)\n"
           "  --report R           write the match report as JSON to R\n"
           "  --log L              write every log line to L\n"
           "  --data-dir D         keep the stored preferences in D\n"
           "  --assets DIR         read the game's content from DIR\n"
           "  --record F           write the seed, the options and every frame's steering to F\n"
           "  --replay F           play the matches recorded in F again, headless\n"
           "  --language LANG      English or Chinese, for this run (default: the stored\n"
           "                       setting, else the system's language, else English)\n"
           "  --autopilot [P]      steer the player's hole automatically; P is the policy:\n"
           "                       full (default: hunts for worth, keeps away from bigger\n"
           "                       holes) or novice (plays as a new player would)\n"
           "  --screenshot P       windowed: write a PNG of the last frame to P and exit\n"
           "  --switch NAME=B      set the lobby's feature switch NAME to B (true or false)\n"
           "  --window WxH         window size in pixels (default 720x1280, or smaller to fit\n"
           "                       the screen); headless runs lay their display out for this\n"
           "                       screen (default 720x1280); F11 or Alt+Enter: full screen\n"
           "  --ui-dump U          write the widgets on screen at exit as JSON to U (headless:\n"
           "                       as the last match's end screen showed them)\n"
           "  --overlay            windowed: frame-time and taps readouts (F3 toggles them)\n"
           "  --start-size N       windowed, for developers: the player's hole starts at size N\n"
           "  --help               show this text\n"
           "exit status: 0 when all went well; 1 when another game uses the data folder or no\n"
           "window could be opened; 2 for bad input, an output that could not be written, or\n"
           "progress that could not be saved (the report's profile then says \"saved\": false)\n";
}

// The program's own name must not be in args: the walk starts at index 0 and would refuse it as an
// unknown option. When an option with a single value is repeated, the later value replaces the
// earlier one. --help does not end the walk, so a bad word after it still fails the parse.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option. An empty word is refused, so an empty string
        // in Options keeps meaning that the option was not given.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = fmt::format("sinkhole: {} needs a value", a);
                return false;
            }
            // "--data-dir --headless" is a forgotten value, not a folder named "--headless"; a
            // file whose name starts with '-' can still be given as "./-name".
            if (args[i + 1].front() == '-') {
                // This also stops negative numbers: "--frames -1" ends here, before any number is
                // parsed.
                error = fmt::format("sinkhole: {} needs a value, not the option {}", a,
                                    Quoted(args[i + 1]));
                return false;
            }
            // Moving i here makes the loop's own increment land on the next option; a still refers
            // to the option's name, so later messages can use it.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
            // The policy is optional: a following word names one only if it is a policy's name.
            if (i + 1 < args.size()) {
                // A word that is no policy is left for the next pass: in "--autopilot --headless"
                // the second word is then read as an option. Without a policy the field keeps its
                // value, Full unless an earlier --autopilot set it.
                if (const auto policy = AutopilotPolicyNamed(args[i + 1])) {
                    o.autopilotPolicy = *policy;
                    ++i;
                }
            }
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Zero is accepted as a count; the default of -1 can only come from leaving the option
            // out.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = fmt::format("sinkhole: --frames: {} is not a frame count", Quoted(v));
                return std::nullopt;
            }
        } else if (a == "--rounds") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!ParseNumber(v, o.rounds) || o.rounds < 1) {
                error = fmt::format("sinkhole: --rounds: {} is not a number of matches", Quoted(v));
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            // The seed is unsigned 64-bit or wider, so no sign is accepted, and a number too large
            // for the type is an error instead of wrapping round.
            if (!ParseNumber(v, o.seed)) {
                error = fmt::format("sinkhole: --seed: {} is not a whole number", Quoted(v));
                return std::nullopt;
            }
        } else if (a == "--mode") {
            // Written straight into o before it is checked, which is harmless because a failure
            // discards o. The comparison below is exact, so "timer" is refused.
            if (!value(o.mode)) {
                return std::nullopt;
            }
            if (o.mode != "Timer" && o.mode != "Multiplayer" && o.mode != "BattleRoyale" &&
                o.mode != "SpeedRun") {
                error = fmt::format("sinkhole: --mode: {} is not a game mode", Quoted(o.mode));
                return std::nullopt;
            }
        } else if (a == "--language") {
            if (!value(o.language)) {
                return std::nullopt;
            }
            if (!LocalizationManager::IsLanguage(o.language)) {
                error = fmt::format("sinkhole: --language: {} is not English or Chinese",
                                    Quoted(o.language));
                return std::nullopt;
            }
        } else if (a == "--report") {
            if (!value(o.report)) {
                return std::nullopt;
            }
        } else if (a == "--log") {
            if (!value(o.log)) {
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Wrong shape and out-of-range sides share one message. As zero is below the smallest
            // side, a width of 0 in Options still means that no size was given.
            if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = fmt::format(
                    "sinkhole: --window: {} is not a size WxH of {} to {} pixels a side", Quoted(v),
                    kMinWindowSide, kMaxWindowSide);
                return std::nullopt;
            }
        } else if (a == "--overlay") {
            o.overlay = true;
        } else if (a == "--start-size") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Zero is outside the accepted range, so it stays free to mean "not given", which the
            // --record check at the end relies on.
            if (!ParseNumber(v, o.startSize) || o.startSize < 1 || o.startSize > 20) {
                error = fmt::format("sinkhole: --start-size: {} is not a size level 1 to 20",
                                    Quoted(v));
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) {
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(o.assets)) {
                return std::nullopt;
            }
        } else if (a == "--record") {
            if (!value(o.record)) {
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!value(o.replay)) {
                return std::nullopt;
            }
        } else if (a == "--switch") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Without '=' the name is the whole text, since substr takes npos as "to the end".
            const size_t eq = v.find('=');
            const std::string name = v.substr(0, eq);
            // npos + 1 wraps to 0, so without this test a text with no '=' would be returned whole
            // as its own flag.
            const std::string flag = eq == std::string::npos ? "" : v.substr(eq + 1);
            // The name is tested before the flag, so a text wrong in both is reported for its
            // name.
            if (!FeatureSwitches::IsSwitch(name)) {
                error = fmt::format("sinkhole: --switch: {} names no feature switch", Quoted(v));
                return std::nullopt;
            }
            if (flag != "true" && flag != "false") {
                error =
                    fmt::format("sinkhole: --switch: {} is not NAME=true or NAME=false", Quoted(v));
                return std::nullopt;
            }
            // Appended even when the name is already listed; the order is what lets the last
            // setting win.
            o.switches.emplace_back(name, flag == "true");
        } else if (a == "--ui-dump") {
            if (!value(o.uiDump)) {
                return std::nullopt;
            }
        } else {
            // Stray words end here too, as does the "--frames=10" form, because names are compared
            // whole and values must be separate words.
            error = fmt::format("sinkhole: unknown option {} (see --help)", Quoted(a));
            return std::nullopt;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "sinkhole: --record and --replay cannot be used together";
        return std::nullopt;
    }
    // A replay plays headless from the recorded start, which a changed start size is not.
    if (!o.record.empty() && o.startSize != 0) {
        error = "sinkhole: --record and --start-size cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace sinkhole
