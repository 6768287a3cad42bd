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
constexpr int kFormatVersion = 1;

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
    if (!a[i].is_number()) {
        return false;
    }
    const double v = a[i].get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace

std::unique_ptr<InputTape> InputTape::Record(const std::string& path, const TapeHeader& header,
                                             std::string& error) {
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
    const std::string line = h.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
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
    const json h = json::parse(line, nullptr, false);
    TapeHeader& hd = tape->header_;
    if (!h.is_object() || h.value(kFormatKey, json()) != kFormatVersion) {
        return fail("not a recording of this game (or of another version of its format)");
    }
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
    hd.profile = *profile;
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
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        if (!engine::JsonDepthWithin(line, 1)) {
            return fail("expected [frame time, horizontal, vertical]");
        }
        const json f = json::parse(line, nullptr, false);
        TapeFrame frame;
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

InputTape::~InputTape() {
    if (out_) {
        std::fclose(out_);
    }
}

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
    if (!out_ || writeFailed_) {
        return;
    }
    const json f = {dt, input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
    const std::string line = f.dump() + "\n";
    if (std::fputs(line.c_str(), out_) < 0) {
        writeFailed_ = true;
    }
}

bool InputTape::Finish(std::string& error) {
    if (!out_) {
        return true;
    }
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
    json out = json::object();
    for (const auto& [key, value] : prefs.values()) {
        std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

}  // namespace sinkhole
