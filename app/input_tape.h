// InputTape: a match's steering on file. Recording writes a header (build and content
// identities, the seed, the options and feature switches that shape the match, the stored profile
// it started from) and then the frame time and the joystick axes of every frame, one line each,
// with one line where play was pressed saying what the lobby had set (mode, skin, bigger start)
// and the screen's size; replaying feeds the frames back one by one and presses play where the
// recording did, so that the same build on the same content plays the same match however long the
// lobby was looked at before it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
    // Feature switches in force (from the data folder and the command line), in order.
    std::vector<std::pair<std::string, bool>> switches;
    nlohmann::json profile = nlohmann::json::object();  // stored preferences at the start
};

// What the lobby had set when play was pressed.
struct TapePress {
    std::string mode;
    int skin = 0;
    bool biggerStart = false;  // the bigger-start offer was taken
    int screenWidth = 0;       // the screen the display was laid out for
    int screenHeight = 0;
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

    // Before each frame: a replay gives the recorded frame time, and false once every frame
    // has been played; a recording leaves `dt` as it is.
    bool NextFrame(float& dt);
    // A recording: play was pressed after the frames written so far (once; later calls are
    // ignored). A replay: where it was pressed (frames played before it) and what was set, if
    // the recording holds a press; recordings of the older format hold none.
    void MarkPress(const TapePress& press);
    bool pressMarked() const { return pressAt_ != kNoPress; }
    std::size_t pressAt() const { return pressAt_; }
    const TapePress& press() const { return press_; }
    // Frames played so far by a replay.
    std::size_t played() const { return next_; }
    // When the frame polls its input: a replay sets the axes, a recording writes them.
    void OnInput(engine::Input& input, float dt);
    // A recording stops taking frames (the match it holds is over); false if writing failed.
    bool Finish(std::string& error);

  private:
    InputTape() = default;

    TapeHeader header_;
    std::vector<TapeFrame> frames_;
    static constexpr std::size_t kNoPress = static_cast<std::size_t>(-1);
    std::size_t next_ = 0;
    std::size_t written_ = 0;
    std::size_t pressAt_ = kNoPress;
    TapePress press_;
    bool replay_ = false;
    std::FILE* out_ = nullptr;
    std::string path_;
    bool writeFailed_ = false;
};

// The stored preferences as the header keeps them.
nlohmann::json ProfileSnapshot(const engine::Prefs& prefs);

}  // namespace sinkhole
