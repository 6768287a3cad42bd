// InputTape: a run's steering on file. Recording writes a header (build and content identities,
// the seed, the options and feature switches that shape the matches, how many are played, the
// stored profile it started from) and then the frame time and the joystick axes of every frame,
// one line each, with one line wherever play was pressed saying what the lobby and the settings
// had set (mode, skin, bigger start, language, vibration, volume) and the screen's size, and a
// last line when the recording is closed. Each line goes to the file as it is written, so that a
// recording cut by a kill or a crash keeps every frame before the cut. Replaying feeds the frames
// back one by one and presses play where the recording did, so that the same build on the same
// content plays the same matches however long the lobby was looked at before each.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot_policy.h"

namespace engine {
class Input;
class Prefs;
}  // namespace engine

namespace sinkhole {

struct TapeHeader {
    std::string build;    // identity of the program that recorded
    std::string content;  // identity of the content it played on
    unsigned long long seed = 0;
    std::string mode;
    std::string language = "English";
    bool autopilot = false;
    // How the autopilot steered; recordings from before the novice policy hold none (full).
    AutopilotPolicy autopilotPolicy = AutopilotPolicy::Full;
    int rounds = 1;  // matches played lobby to lobby
    // Feature switches in force (from the data folder and the command line), in order.
    std::vector<std::pair<std::string, bool>> switches;
    nlohmann::json profile = nlohmann::json::object();  // stored preferences at the start
};

// The settings in force when play was pressed (the window mode shows in the screen's size).
struct TapeSettings {
    std::string language = "English";
    bool vibration = true;
    float volume = 0.8f;  // 0..1
};

// What the lobby had set when play was pressed.
struct TapePress {
    std::string mode;
    int skin = 0;
    bool biggerStart = false;  // the bigger-start offer was taken
    int screenWidth = 0;       // the screen the display was laid out for
    int screenHeight = 0;
    std::optional<TapeSettings> settings;  // absent in recordings of the older formats
};

struct TapeFrame {
    float dt = 0.0f;  // seconds
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

class InputTape {
  public:
    // Longest recording read back: far more than the longest match at 60 frames a second.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024 * 1024;
    // A frame's time is within (0, kMaxFrameTime] seconds.
    static constexpr float kMaxFrameTime = 1.0f;

    // Starts a recording at `path`; null with one line in `error` when it cannot be written.
    static std::unique_ptr<InputTape> Record(const std::string& path, const TapeHeader& header,
                                             std::string& error);
    // Reads a recording; null with one line (naming the file and the line) on any fault.
    static std::unique_ptr<InputTape> Replay(const std::string& path, std::string& error);
    // The same from text, for the fuzzer; `name` is used in errors.
    static std::unique_ptr<InputTape> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    ~InputTape();

    const TapeHeader& header() const { return header_; }
    bool replaying() const { return replay_; }
    std::size_t frames() const { return frames_.size(); }
    // A replay: the recording stops short of where it was closed (the program was killed or
    // crashed while recording); what it holds is played, up to its last whole frame.
    bool cut() const { return cut_; }
    // A replay: the recording marks where play was pressed (every format but the first). Such a
    // replay presses play only where the recording did.
    bool holdsPresses() const { return holdsPresses_; }
    // A replay: every recorded frame has been played.
    bool exhausted() const { return replay_ && next_ >= frames_.size(); }

    // Before each frame: a replay gives the recorded frame time, and false once every frame
    // has been played; a recording leaves `dt` as it is.
    bool NextFrame(float& dt);
    // A recording: play was pressed after the frames written so far. Once per match: later
    // calls are ignored until ExpectPress() says the lobby waits for play again.
    void MarkPress(const TapePress& press);
    void ExpectPress() { pressExpected_ = true; }
    bool pressExpected() const { return pressExpected_; }
    // A replay: the next press still to come, if the recording holds one: where it was pressed
    // (frames played before it) and what was set. TakePress() moves on to the one after.
    bool pressMarked() const { return nextPress_ < presses_.size(); }
    std::size_t pressAt() const { return presses_[nextPress_].first; }
    const TapePress& press() const { return presses_[nextPress_].second; }
    void TakePress() { ++nextPress_; }
    // Every press the recording holds, in order, with the frames played before each.
    const std::vector<std::pair<std::size_t, TapePress>>& presses() const { return presses_; }
    // Frames played so far by a replay.
    std::size_t played() const { return next_; }
    // When the frame polls its input: a replay sets the axes, a recording writes them.
    void OnInput(engine::Input& input, float dt);
    // A recording stops taking frames (the matches it holds are over) and writes its last
    // line; false if writing failed.
    bool Finish(std::string& error);

  private:
    InputTape() = default;
    // One line to the file and on to the system at once; a failure is kept for Finish.
    void WriteLine(const nlohmann::json& line);

    TapeHeader header_;
    std::vector<TapeFrame> frames_;
    std::size_t next_ = 0;
    std::size_t written_ = 0;
    std::vector<std::pair<std::size_t, TapePress>> presses_;
    std::size_t nextPress_ = 0;
    bool pressExpected_ = true;
    bool replay_ = false;
    bool cut_ = false;
    bool holdsPresses_ = false;
    std::FILE* out_ = nullptr;
    std::string path_;
    bool writeFailed_ = false;
};

// The stored preferences as the header keeps them.
nlohmann::json ProfileSnapshot(const engine::Prefs& prefs);
// Sets the stored preferences to a header's snapshot (values that are not a text, a whole number
// in range or a number are left out).
void RestoreProfile(const nlohmann::json& snapshot, engine::Prefs& prefs);

}  // namespace sinkhole
