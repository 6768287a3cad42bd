/*
 * Writes a run to a text file, one JSON value a line (a header, then play objects, three-number
 * frame arrays and a closing count), and reads such a file back as the source of a later run. A
 * tape is either a recorder with an open file or a replay with parsed presses and frames. During a
 * replay NextFrame hands out a frame's time and OnInput then sets its axes and moves on, so they
 * must alternate in that order. A recording gets its last line from Finish, which also reports
 * write errors that writeFailed_ has kept until then.
 */
#include "app/input_tape.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <variant>

#include <fmt/format.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/content.h"
#include "lobby/feature_switches.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

namespace sinkhole {

using nlohmann::json;

namespace {

// The header member that holds the format number; a first line without it is refused before
// anything else in it is looked at.
constexpr const char* kFormatKey = "sinkhole_recording";
// 3: a play line for every match, with the settings, the number of matches and a last line;
// 2 (still read): one play line without the settings, one match; 1 (still read): no play line,
// the replay presses play as a headless run does.
constexpr int kFormatVersion = 3;
constexpr int kFirstWithPresses = 2;
constexpr int kOldestVersion = 1;
// Far more skins than the game has; a larger number is not a skin.
constexpr unsigned long long kMaxSkin = 1u << 20;
constexpr unsigned long long kMaxScreenSide = 1u << 15;
// Far more matches than one run plays.
constexpr unsigned long long kMaxRounds = 1u << 20;

bool StringField(const json& h, const char* key, std::string& out) {
    auto it = h.find(key);
    if (it == h.end() || !it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A float written as JSON reads back as the same float: the shortest text of the value as a
// double is exact for every float.
bool NumberIn(const json& v, float lo, float hi, float& out) {
    if (!v.is_number()) {
        return false;
    }
    // The range is checked on the double, before narrowing, so a value just outside it cannot
    // round into it. Whole numbers such as 0 or 1 pass too.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// The caller has checked that the array is longer than i: indexing a const json past its end is
// undefined.
bool FloatAt(const json& a, std::size_t i, float lo, float hi, float& out) {
    return NumberIn(a[i], lo, hi, out);
}

// A whole number in lo..hi (hi within int).
bool UnsignedValue(const json& v, unsigned long long lo, unsigned long long hi, int& out) {
    // The parser gives the unsigned type only to whole numbers without a minus sign, so -1 and 3.0
    // are both refused.
    if (!v.is_number_unsigned() || v.get<unsigned long long>() < lo ||
        v.get<unsigned long long>() > hi) {
        return false;
    }
    out = static_cast<int>(v.get<unsigned long long>());
    return true;
}

bool UnsignedIn(const json& h, const char* key, unsigned long long lo, unsigned long long hi,
                int& out) {
    auto it = h.find(key);
    return it != h.end() && UnsignedValue(*it, lo, hi, out);
}

// A play line's object; the settings are there from the third format on.
bool ReadPress(const json& p, int version, TapePress& out) {
    // On false, out may be partly filled, so Parse stores the press only after true.
    if (!p.is_object() || !StringField(p, "mode", out.mode) ||
        !HoleLobbyManager::ModeFromName(out.mode) ||
        !UnsignedIn(p, "skin", 0, kMaxSkin, out.skin)) {
        return false;
    }
    auto bigger = p.find("bigger_start");
    auto screen = p.find("screen");
    if (bigger == p.end() || !bigger->is_boolean() || screen == p.end() || !screen->is_array() ||
        screen->size() != 2) {
        return false;
    }
    if (!UnsignedValue((*screen)[0], 1, kMaxScreenSide, out.screenWidth) ||
        !UnsignedValue((*screen)[1], 1, kMaxScreenSide, out.screenHeight)) {
        return false;
    }
    out.biggerStart = bigger->get<bool>();
    // A version 2 press ends here with its settings left unset, which tells it apart from one that
    // carries them.
    if (version < kFormatVersion) {
        return true;
    }
    TapeSettings s;
    auto vibration = p.find("vibration");
    // The contains test has to come before p["volume"], since reading a missing key of a const
    // object is undefined.
    if (!StringField(p, "language", s.language) || !LocalizationManager::IsLanguage(s.language) ||
        vibration == p.end() || !vibration->is_boolean() || !p.contains("volume") ||
        !NumberIn(p["volume"], 0.0f, 1.0f, s.volume)) {
        return false;
    }
    s.vibration = vibration->get<bool>();
    out.settings = s;
    return true;
}

// NumberIn lets the lower bound through, so zero needs its own test. That test sees the narrowed
// float: a time of 1e-60 becomes 0 and is refused as well.
bool ReadFrame(const json& f, TapeFrame& out) {
    return f.is_array() && f.size() == 3 && FloatAt(f, 0, 0.0f, InputTape::kMaxFrameTime, out.dt) &&
           out.dt > 0.0f && FloatAt(f, 1, -1.0f, 1.0f, out.horizontal) &&
           FloatAt(f, 2, -1.0f, 1.0f, out.vertical);
}

}  // namespace

std::unique_ptr<InputTape> InputTape::Record(const std::string& path, const TapeHeader& header,
                                             std::string& error) {
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->header_ = header;
    tape->path_ = path;
    // An existing file at this path is emptied at once, not when the first frame arrives.
    tape->out_ = std::fopen(path.c_str(), "wb");
    if (!tape->out_) {
        error = fmt::format("sinkhole: --record: cannot write {}", path);
        return nullptr;
    }
    // Pairs that start with a string make this an object, and the switches become an array of
    // [name, value] pairs, the shape Parse expects. Members added here must stay within the
    // nesting depth of three that Parse allows.
    json line = {{kFormatKey, kFormatVersion},    {"build", header.build},
                 {"content", header.content},     {"seed", header.seed},
                 {"mode", header.mode},           {"language", header.language},
                 {"autopilot", header.autopilot}, {"rounds", header.rounds},
                 {"switches", header.switches},   {"profile", header.profile}};
    // Only a run the autopilot played has a policy; older readers pass over the member.
    if (header.autopilot) {
        line["policy"] = AutopilotPolicyName(header.autopilotPolicy);
    }
    tape->WriteLine(line);
    return tape;
}

std::unique_ptr<InputTape> InputTape::Replay(const std::string& path, std::string& error) {
    std::string text;
    std::string why;
    switch (engine::ReadWholeFile(path, kMaxFileBytes, text, why)) {
        case engine::ReadStatus::Ok:
            return Parse(text, path, error);
        case engine::ReadStatus::Missing:
            error = fmt::format("sinkhole: --replay: {}: no such file", path);
            return nullptr;
        case engine::ReadStatus::TooLarge:
            error =
                fmt::format("sinkhole: --replay: {}: larger than {} bytes", path, kMaxFileBytes);
            return nullptr;
        case engine::ReadStatus::Failed:
            error = fmt::format("sinkhole: --replay: {}", why);
            return nullptr;
    }
    return nullptr;
}

// Returns the tape, or null with error naming the line at fault. A recording that merely stops
// early is still returned, with cut_ set and the frames up to the cut.
std::unique_ptr<InputTape> InputTape::Parse(const std::string& text, const std::string& name,
                                            std::string& error) {
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->replay_ = true;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("sinkhole: --replay: {}: line {}: {}", name, number, what);
        return nullptr;
    };
    ++number;
    if (!std::getline(in, line)) {
        return fail("empty, not a recording");
    }
    // The header is one flat object; its only nested members, the switches and the profile, hold
    // flat values, so a depth of three covers every recording this program writes.
    if (!engine::JsonDepthWithin(line, 3)) {
        return fail("not a recording header");
    }
    // With exceptions off, broken text gives a discarded value. It is not an object, so the
    // version below becomes null and the line is refused; calling value() on it directly would
    // throw.
    const json h = json::parse(line, nullptr, false);
    TapeHeader& hd = tape->header_;
    const json version = h.is_object() ? h.value(kFormatKey, json()) : json();
    if (!version.is_number_unsigned() || version < kOldestVersion || version > kFormatVersion) {
        return fail("not a recording of this game (or of another version of its format)");
    }
    const int format = version.get<int>();
    tape->holdsPresses_ = format >= kFirstWithPresses;
    auto seed = h.find("seed");
    auto autopilot = h.find("autopilot");
    auto profile = h.find("profile");
    if (!StringField(h, "build", hd.build) || !StringField(h, "content", hd.content) ||
        !StringField(h, "mode", hd.mode) || !StringField(h, "language", hd.language) ||
        seed == h.end() || !seed->is_number_unsigned() || autopilot == h.end() ||
        !autopilot->is_boolean() || profile == h.end() || !profile->is_object()) {
        return fail("the header lacks build, content, seed, mode, language, autopilot or profile");
    }
    hd.seed = seed->get<unsigned long long>();
    hd.autopilot = autopilot->get<bool>();
    // A header without a policy keeps the default of TapeHeader; one that names a policy must also
    // say that the autopilot played.
    if (auto policy = h.find("policy"); policy != h.end()) {
        const auto named =
            policy->is_string() ? AutopilotPolicyNamed(policy->get<std::string>()) : std::nullopt;
        if (!named || !hd.autopilot) {
            return fail("the header's autopilot policy is not full or novice of a run it played");
        }
        hd.autopilotPolicy = *named;
    }
    hd.profile = *profile;
    // Older formats do not have to name a number of matches, and theirs stays at the default of
    // TapeHeader.
    if (format >= kFormatVersion && !UnsignedIn(h, "rounds", 1, kMaxRounds, hd.rounds)) {
        return fail("the header lacks the number of matches played (rounds, at least 1)");
    }
    auto switches = h.find("switches");
    if (switches == h.end() || !switches->is_array()) {
        return fail("the header lacks the feature switches");
    }
    for (const json& s : *switches) {
        if (!s.is_array() || s.size() != 2 || !s[0].is_string() || !s[1].is_boolean() ||
            !FeatureSwitches::IsSwitch(s[0].get<std::string>())) {
            return fail("a feature switch of the header is not [known name, true or false]");
        }
        hd.switches.emplace_back(s[0].get<std::string>(), s[1].get<bool>());
    }
    bool closed = false;
    while (std::getline(in, line)) {
        ++number;
        // A line without its end is the file's last, cut wherever the recording stopped.
        const bool unended = in.eof();
        // Blank lines are passed over but still counted, so the numbers in messages match the
        // file.
        if (line.empty()) {
            continue;
        }
        // Three levels are just enough for a play line: the line's object, the play object and its
        // screen array. Deeper or broken text becomes a discarded value, which matches neither
        // object branch and fails as a frame.
        const json f = engine::JsonDepthWithin(line, 3) ? json::parse(line, nullptr, false)
                                                        : json(json::value_t::discarded);
        std::string fault;
        if (closed) {
            fault = "nothing follows the recording's last line";
        } else if (f.is_object() && f.contains("play") && tape->holdsPresses_) {
            // A press is stored with the number of frames before it. If the first is at 0 and 600
            // frames follow, the next is stored at 600; a second press at 0 would have no frame
            // between and is refused.
            TapePress press;
            // One press a match: the second format held one match, and a match takes frames.
            const bool again =
                !tape->presses_.empty() &&
                (format < kFormatVersion || tape->presses_.back().first == tape->frames_.size());
            if (!again && ReadPress(f["play"], format, press)) {
                tape->presses_.emplace_back(tape->frames_.size(), std::move(press));
                continue;
            }
            fault = format < kFormatVersion
                        ? "expected one {\"play\": {mode, skin, bigger_start, screen}}"
                        : "expected {\"play\": {mode, skin, bigger_start, screen, language, "
                          "vibration, volume}} in a known mode and language, after a frame";
        } else if (f.is_object() && f.contains("end") && format >= kFormatVersion) {
            const json& end = f["end"];
            int count = 0;
            // Passing the frame count as both bounds accepts that one number alone; count itself
            // is not used afterwards.
            if (end.is_object() &&
                UnsignedIn(end, "frames", tape->frames_.size(), tape->frames_.size(), count)) {
                closed = true;
                continue;
            }
            fault = "expected {\"end\": {\"frames\": N}} with N the frames above it";
        } else {
            TapeFrame frame;
            if (ReadFrame(f, frame)) {
                tape->frames_.push_back(frame);
                continue;
            }
            fault =
                "expected [frame time, horizontal, vertical] with a time in (0, 1] and axes in "
                "-1..1";
        }
        // Only a faulty last line without a line end counts as a cut. Each line is one bracketed
        // value, so a shortened one cannot parse, while a complete one that lost just its line end
        // has already been taken above.
        if (unended) {
            tape->cut_ = true;
            break;
        }
        return fail(fault);
    }
    // The third format closes every recording with a last line: one without it was cut between
    // two lines.
    if (format >= kFormatVersion && !closed) {
        tape->cut_ = true;
    }
    return tape;
}

// A recording destroyed before Finish is closed without its last line, so a replay of it is marked
// as cut. Finish clears out_, which keeps the file from being closed twice.
InputTape::~InputTape() {
    if (out_) {
        std::fclose(out_);
    }
}

// Only looks at the next frame: calling it twice gives the same time, as OnInput does the
// advancing. When not replaying it leaves dt as the caller set it; false means that the recorded
// frames are over.
bool InputTape::NextFrame(float& dt) {
    if (!replaying()) {
        return true;
    }
    if (next_ >= frames_.size()) {
        return false;
    }
    dt = frames_[next_].dt;
    return true;
}

// After the first failure nothing more is written, so a file never continues past a gap.
void InputTape::WriteLine(const json& line) {
    if (!out_ || writeFailed_) {
        return;
    }
    // The dump has no line breaks, and those inside strings are escaped, so one value stays one
    // line for Parse. Bytes that are not valid UTF-8 are replaced, where the default handler would
    // throw.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // On to the system line by line, not a buffer at a time: a recording cut by a kill or a
    // crash keeps every line written before it.
    if (std::fputs(text.c_str(), out_) < 0 || std::fflush(out_) != 0) {
        writeFailed_ = true;
    }
}

void InputTape::OnInput(engine::Input& input, float dt) {
    if (replaying()) {
        // Once the frames are used up the axes are left as they are.
        if (next_ < frames_.size()) {
            input.SetAxis("Horizontal", frames_[next_].horizontal);
            input.SetAxis("Vertical", frames_[next_].vertical);
            ++next_;
        }
        return;
    }
    if (!out_ || writeFailed_) {
        return;
    }
    // Three bare numbers make an array, not an object, which is how Parse tells a frame from a
    // play or end line.
    WriteLine({dt, input.GetAxis("Horizontal"), input.GetAxis("Vertical")});
    ++written_;
}

// Writes one play line for each time pressExpected_ is set and clears it, so repeated calls add no
// second line. Calls during a replay or after Finish do nothing.
void InputTape::MarkPress(const TapePress& press) {
    if (replaying() || !out_ || writeFailed_ || !pressExpected_) {
        return;
    }
    pressExpected_ = false;
    // The play line has members for all three settings, so a press without settings is written
    // with the defaults of TapeSettings.
    const TapeSettings s = press.settings.value_or(TapeSettings{});
    WriteLine({{"play",
                {{"mode", press.mode},
                 {"skin", press.skin},
                 {"bigger_start", press.biggerStart},
                 {"screen", {press.screenWidth, press.screenHeight}},
                 {"language", s.language},
                 {"vibration", s.vibration},
                 {"volume", s.volume}}}});
}

// Returns true at once for a replay or when called again, so a failure is reported by the first
// call alone.
bool InputTape::Finish(std::string& error) {
    if (!out_) {
        return true;
    }
    WriteLine({{"end", {{"frames", written_}}}});
    // Closing can fail too, so its result counts as much as the writes before it.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    // Later frames are not these matches': nothing more is taken.
    frames_.clear();
    next_ = 0;
    if (writeFailed_ || !closed) {
        error = fmt::format("sinkhole: --record: cannot write {}", path_);
        return false;
    }
    return true;
}

nlohmann::json ProfileSnapshot(const engine::Prefs& prefs) {
    json out = json::object();
    for (const auto& [key, value] : prefs.values()) {
        // The binding is captured under a new name because a lambda could not capture structured
        // bindings directly before C++20. Each value keeps its own JSON type, by which
        // RestoreProfile picks the setter: a float of 2 is written as 2.0 and comes back as a
        // float.
        std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

// Replaces the whole store: keys that the snapshot lacks are gone afterwards, so anything still
// needed has to be saved first.
void RestoreProfile(const nlohmann::json& snapshot, engine::Prefs& prefs) {
    prefs.DeleteAll();
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        const json& v = it.value();
        if (v.is_string()) {
            // A whole number such as 3000000000, above the int limit of 2147483647, is skipped and
            // its key stays absent, as do booleans, nulls and nested values.
            prefs.SetString(it.key(), v.get<std::string>());
        } else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                   v <= std::numeric_limits<int>::max()) {
            prefs.SetInt(it.key(), v.get<int>());
        } else if (v.is_number_float()) {
            prefs.SetFloat(it.key(), v.get<float>());
        }
    }
}

}  // namespace sinkhole
