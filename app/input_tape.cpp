/*
 * Writes a match's steering as text, one JSON value to a line, and reads it back to be played
 * again. Record opens the file and puts the header first; OnInput then appends a line per polled
 * frame, MarkPress slips in the press, and Finish closes the file and reports a failed write.
 * Parse, which Replay calls with the file's text, checks the lines and fills frames_ before
 * playing starts. In a replay NextFrame gives the time and OnInput the axes of the same entry;
 * OnInput then steps next_, so NextFrame has to come first.
 */
#include "app/input_tape.h"

#include <cmath>
#include <sstream>
#include <variant>

#include <fmt/format.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/content.h"
#include "lobby/feature_switches.h"

namespace sinkhole {

using nlohmann::json;

namespace {

constexpr const char* kFormatKey = "sinkhole_recording";
// 2: a line where play was pressed, and the screen; 1 (still read): neither, the replay presses
// play as a headless run does.
constexpr int kFormatVersion = 2;
constexpr int kOlderVersion = 1;
// Far more skins than the game has; a larger number is not a skin.
constexpr unsigned long long kMaxSkin = 1u << 20;
constexpr unsigned long long kMaxScreenSide = 1u << 15;

// A missing member, or one of another type, gives false and leaves `out` as it was.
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
bool FloatAt(const json& a, std::size_t i, float lo, float hi, float& out) {
    // The const operator[] does not check its index, so the caller must have tested the array's
    // size first.
    if (!a[i].is_number()) {
        return false;
    }
    const double v = a[i].get<double>();
    // The limits are tested on the double, before narrowing, and both ends count as inside.
    if (!std::isfinite(v) || v < lo || v > hi) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace

std::unique_ptr<InputTape> InputTape::Record(const std::string& path, const TapeHeader& header,
                                             std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->header_ = header;
    tape->path_ = path;
    tape->out_ = std::fopen(path.c_str(), "wb");
    if (!tape->out_) {
        error = fmt::format("sinkhole: --record: cannot write {}", path);
        return nullptr;
    }
    const json h = {{kFormatKey, kFormatVersion},    {"build", header.build},
                    {"content", header.content},     {"seed", header.seed},
                    {"mode", header.mode},           {"language", header.language},
                    {"autopilot", header.autopilot}, {"switches", header.switches},
                    {"profile", header.profile}};
    // An indent of -1 keeps the header on one line, and line breaks inside strings are escaped, so
    // it cannot spill into the frame lines. Bytes that are not valid UTF-8 are replaced; by
    // default dump would throw on them.
    const std::string line = h.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // A failed write still returns a tape: the flag stops later writes and Finish reports it.
    if (std::fputs(line.c_str(), tape->out_) < 0) {
        tape->writeFailed_ = true;
    }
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

std::unique_ptr<InputTape> InputTape::Parse(const std::string& text, const std::string& name,
                                            std::string& error) {
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->replay_ = true;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    // `number` is captured by reference, so the message names the line being read at that moment.
    // Returning nullptr drops the half-filled tape.
    auto fail = [&](const std::string& what) {
        error = fmt::format("sinkhole: --replay: {}: line {}: {}", name, number, what);
        return nullptr;
    };
    ++number;
    if (!std::getline(in, line)) {
        return fail("empty, not a recording");
    }
    // The header is one flat object; its only nested member, the profile, is a flat object too,
    // so a depth of three covers every recording this program writes.
    if (!engine::JsonDepthWithin(line, 3)) {
        return fail("not a recording header");
    }
    // With exceptions off, bad JSON gives a discarded value. That is not an object, so `version`
    // becomes null and matches neither format; value() would throw on a non-object.
    const json h = json::parse(line, nullptr, false);
    TapeHeader& hd = tape->header_;
    const json version = h.is_object() ? h.value(kFormatKey, json()) : json();
    if (version != kFormatVersion && version != kOlderVersion) {
        return fail("not a recording of this game (or of another version of its format)");
    }
    auto seed = h.find("seed");
    auto autopilot = h.find("autopilot");
    auto profile = h.find("profile");
    // Each iterator is compared with end() before it is dereferenced, so the order of these tests
    // matters. A seed of -1 or 1.5 is refused, as the parser marks neither as unsigned.
    if (!StringField(h, "build", hd.build) || !StringField(h, "content", hd.content) ||
        !StringField(h, "mode", hd.mode) || !StringField(h, "language", hd.language) ||
        seed == h.end() || !seed->is_number_unsigned() || autopilot == h.end() ||
        !autopilot->is_boolean() || profile == h.end() || !profile->is_object()) {
        return fail("the header lacks build, content, seed, mode, language, autopilot or profile");
    }
    hd.seed = seed->get<unsigned long long>();
    hd.autopilot = autopilot->get<bool>();
    hd.profile = *profile;
    auto switches = h.find("switches");
    if (switches == h.end() || !switches->is_array()) {
        return fail("the header lacks the feature switches");
    }
    // Pairs keep their file order, repeats included; one unknown name refuses the whole recording.
    for (const json& s : *switches) {
        if (!s.is_array() || s.size() != 2 || !s[0].is_string() || !s[1].is_boolean() ||
            !FeatureSwitches::IsSwitch(s[0].get<std::string>())) {
            return fail("a feature switch of the header is not [known name, true or false]");
        }
        hd.switches.emplace_back(s[0].get<std::string>(), s[1].get<bool>());
    }
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but already counted, so reported line numbers match the file.
        if (line.empty()) {
            continue;
        }
        // A play line nests three deep: the outer object, the press and its screen array. A frame
        // needs one level.
        if (!engine::JsonDepthWithin(line, 3)) {
            return fail("expected [frame time, horizontal, vertical]");
        }
        const json f = json::parse(line, nullptr, false);
        // In a file of the older format a play line falls through to the frame check and is
        // refused there.
        if (f.is_object() && f.contains("play") && version == kFormatVersion) {
            const json& p = f["play"];
            auto skin = p.is_object() ? p.find("skin") : p.end();
            auto bigger = p.is_object() ? p.find("bigger_start") : p.end();
            auto screen = p.is_object() ? p.find("screen") : p.end();
            auto side = [&screen](std::size_t i) {
                const json& v = (*screen)[i];
                return v.is_number_unsigned() && v.get<unsigned long long>() >= 1 &&
                       v.get<unsigned long long>() <= kMaxScreenSide;
            };
            // side() comes last because it dereferences `screen`, which must first be known to be
            // an array of two. pressMarked() refuses a second press. The upper limits make the
            // values fit the int reads below.
            if (tape->pressMarked() || !p.is_object() ||
                !StringField(p, "mode", tape->press_.mode) || skin == p.end() ||
                !skin->is_number_unsigned() || skin->get<unsigned long long>() > kMaxSkin ||
                bigger == p.end() || !bigger->is_boolean() || screen == p.end() ||
                !screen->is_array() || screen->size() != 2 || !side(0) || !side(1)) {
                return fail("expected one {\"play\": {mode, skin, bigger_start, screen}}");
            }
            tape->press_.skin = skin->get<int>();
            tape->press_.biggerStart = bigger->get<bool>();
            tape->press_.screenWidth = (*screen)[0].get<int>();
            tape->press_.screenHeight = (*screen)[1].get<int>();
            // After three frame lines this is 3, the same count MarkPress took from written_ while
            // recording.
            tape->pressAt_ = tape->frames_.size();
            continue;
        }
        TapeFrame frame;
        // The size is checked before FloatAt indexes the array. The time is tested again after
        // narrowing, because 0 passes FloatAt and a tiny double can round to 0.0f. So [0.5,0,-1]
        // is accepted, while [0,0,0] and [0.5,0,1.5] are not.
        if (!f.is_array() || f.size() != 3 || !FloatAt(f, 0, 0.0f, kMaxFrameTime, frame.dt) ||
            !(frame.dt > 0.0f) || !FloatAt(f, 1, -1.0f, 1.0f, frame.horizontal) ||
            !FloatAt(f, 2, -1.0f, 1.0f, frame.vertical)) {
            return fail(
                "expected [frame time, horizontal, vertical] with a time in (0, 1] and "
                "axes in -1..1");
        }
        tape->frames_.push_back(frame);
    }
    return tape;
}

// Covers a recording dropped before Finish; Finish sets out_ to null, so the file is not closed
// twice.
InputTape::~InputTape() {
    if (out_) {
        std::fclose(out_);
    }
}

// Looks at the next frame without moving on, so a second call before the input is polled gives the
// same time.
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

void InputTape::OnInput(engine::Input& input, float dt) {
    if (replaying()) {
        if (next_ < frames_.size()) {
            input.SetAxis("Horizontal", frames_[next_].horizontal);
            input.SetAxis("Vertical", frames_[next_].vertical);
            ++next_;
        }
        return;
    }
    // Finish clears out_, so frames polled after it are not written.
    if (!out_ || writeFailed_) {
        return;
    }
    const json f = {dt, input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
    const std::string line = f.dump() + "\n";
    if (std::fputs(line.c_str(), out_) < 0) {
        writeFailed_ = true;
    }
    ++written_;
}

void InputTape::MarkPress(const TapePress& press) {
    if (replaying() || !out_ || writeFailed_ || pressMarked()) {
        return;
    }
    press_ = press;
    pressAt_ = written_;
    const json p = {{"play",
                     {{"mode", press.mode},
                      {"skin", press.skin},
                      {"bigger_start", press.biggerStart},
                      {"screen", {press.screenWidth, press.screenHeight}}}}};
    const std::string line = p.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    if (std::fputs(line.c_str(), out_) < 0) {
        writeFailed_ = true;
    }
}

bool InputTape::Finish(std::string& error) {
    if (!out_) {
        return true;
    }
    // stdio buffers its writes, so a full disk may show up only when fclose flushes them.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    // Later frames are not this match's: nothing more is taken.
    frames_.clear();
    next_ = 0;
    if (writeFailed_ || !closed) {
        error = fmt::format("sinkhole: --record: cannot write {}", path_);
        return false;
    }
    return true;
}

nlohmann::json ProfileSnapshot(const engine::Prefs& prefs) {
    // Starting as an object makes empty preferences {} rather than null, which Parse would refuse
    // as a profile.
    json out = json::object();
    for (const auto& [key, value] : prefs.values()) {
        // visit stores each value under the JSON type that fits it. `k` is an init capture because
        // a C++17 lambda cannot capture a structured binding by name.
        std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

}  // namespace sinkhole
