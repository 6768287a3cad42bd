#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/windowed_match.h"
#include "common/temp_dir.h"
#include "engine/platform/window.h"

using testing_support::TempDir;

namespace {

struct Picture {
    int w = 0;
    int h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        return rgb.get() + i * 3;
    }
};

// Runs the game in its window until it has written the screenshot; returns the exit code.
int RunWindowed(const TempDir& dir, const std::string& shot, const std::string& args) {
    // Leak checking stays on: what the system's libraries keep to the end of the process is in
    // the sanitizer build's suppressions. SDL's dummy audio driver opens a device without sound
    // hardware, so the effects play.
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(SINKHOLE_BINARY) +
                            " --screenshot " + shot + " --data-dir " + dir.str() + " " + args +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same with key presses waiting in the window's event queue before the first frame.
int RunPressed(const TempDir& dir, const std::string& keys, const std::string& args) {
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(SINKHOLE_PRESSED_GAME) + " " +
                            keys + " -- --assets " + SINKHOLE_ASSET_DIR + " --data-dir " +
                            dir.str() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    p.rgb.reset(stbi_load(path.c_str(), &p.w, &p.h, &channels, 3));
    return p;
}

int Byte(float channel) {
    return static_cast<int>(std::lround(channel * 255.0f));
}

// The backdrop of the display's loading screen ("172133" in the match scene's display).
constexpr struct { float r, g, b; } kLoadingBackdrop{0x17 / 255.0f, 0x21 / 255.0f, 0x33 / 255.0f};

}  // namespace

// A real window with an OpenGL context: the first frames show the lobby.
TEST(Window, ScreenshotOfARealWindow) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    const std::string shot = dir.str() + "/shot.png";
    ASSERT_EQ(0, RunWindowed(dir, shot, "--frames 5 --window 320x480"));
    const Picture p = Load(shot);
    ASSERT_NE(nullptr, p.rgb) << "not a readable PNG";
    ASSERT_EQ(320, p.w);
    ASSERT_EQ(480, p.h);
    // The game opens in the lobby, its street drawn in the window: no corner is the match's
    // loading screen or a bare clear colour.
    const struct { int x, y; } corners[] = {{2, 2}, {p.w - 3, 2}, {2, p.h - 3}, {p.w - 3, p.h - 3}};
    for (const auto& c : corners) {
        const unsigned char* px = p.At(c.x, c.y);
        EXPECT_FALSE(std::abs(px[0] - Byte(kLoadingBackdrop.r)) <= 2 &&
                     std::abs(px[1] - Byte(kLoadingBackdrop.g)) <= 2 &&
                     std::abs(px[2] - Byte(kLoadingBackdrop.b)) <= 2)
            << c.x << "," << c.y;
        EXPECT_FALSE(px[0] == px[1] && px[1] == px[2] && (px[0] == 0 || px[0] == 255))
            << c.x << "," << c.y;
    }
}

// The real window's events reach the game's road: Escape in the lobby only asks, and the run
// goes on to shoot its picture; Escape answered with Enter, or the window's close button alone,
// quits at the first frame, before the picture is due.
TEST(Window, TheLobbyAsksBeforeEscapeQuitsTheRealWindowAndCloseQuitsAtOnce) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    const std::string args = " --frames 20 --window 320x480 --screenshot " + dir.str();
    const struct {
        const char* keys;
        const char* shot;
        bool quits;
    } runs[] = {{"", "/kept.png", false},
                {"Escape", "/asked.png", false},
                {"Escape Return", "/confirmed.png", true},
                {"Close", "/closed.png", true}};
    for (const auto& r : runs) {
        ASSERT_EQ(0, RunPressed(dir, r.keys, args + r.shot)) << r.keys;
        EXPECT_EQ(!r.quits, std::filesystem::exists(dir.str() + r.shot)) << r.keys;
    }
}

// A tape begins at the press of play, however long the window's lobby lasted: replayed
// headless, the recorded match logs what the window's did, line for line (the placers' times of
// generation included, which shift with any frame out of step).
TEST(Window, AWindowsRecordingReplaysHeadless) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    TempDir replayData;
    const std::string tape = dir.str() + "/match.tape";
    ASSERT_EQ(0, RunWindowed(dir, dir.str() + "/shot.png",
                             "--frames 400 --autopilot --mode Timer --seed 3 --window 640x360 "
                             "--record " +
                                 tape + " --log " + dir.str() + "/window.txt"));
    const std::string cmd = std::string(SINKHOLE_BINARY) + " --replay " + tape + " --data-dir " +
                            replayData.str() + " --log " + dir.str() +
                            "/replay.txt >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    // The match's lines: from its placers' first report on; the window adds its sound lines.
    auto matchLines = [](const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::string out;
        bool inMatch = false;
        while (std::getline(in, line)) {
            inMatch = inMatch || line.rfind("Time to generate = ", 0) == 0;
            if (inMatch && line.rfind("sound:", 0) != 0) {
                out += line + "\n";
            }
        }
        return out;
    };
    const std::string window = matchLines(dir.str() + "/window.txt");
    EXPECT_NE(std::string::npos, window.find("RpcGameStart1")) << window;
    EXPECT_EQ(window, matchLines(dir.str() + "/replay.txt"));
}

// The real game on the autopilot for a few hundred frames: the match is loaded and drawn
// with its display on top, so the picture is far from one flat colour.
TEST(Window, AutopilotMatchInTheWindow) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    const std::string shot = dir.str() + "/match.png";
    const std::string log = dir.str() + "/log.txt";
    ASSERT_EQ(0, RunWindowed(dir, shot,
                             "--frames 400 --autopilot --mode Timer --seed 3 --window 640x360 "
                             "--log " +
                                 log));
    ASSERT_TRUE(std::filesystem::exists(shot));
    const Picture p = Load(shot);
    ASSERT_NE(nullptr, p.rgb) << "not a readable PNG";
    ASSERT_EQ(640, p.w);
    ASSERT_EQ(360, p.h);
    std::map<unsigned, size_t> colours;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const unsigned char* px = p.At(x, y);
            ++colours[(unsigned{px[0]} << 16) | (unsigned{px[1]} << 8) | px[2]];
        }
    }
    size_t commonest = 0;
    for (const auto& [colour, count] : colours) {
        commonest = std::max(commonest, count);
    }
    const size_t pixels = static_cast<size_t>(p.w) * static_cast<size_t>(p.h);
    EXPECT_GT(colours.size(), 16u) << "a handful of colours: nothing but clears and panels";
    EXPECT_LT(commonest, pixels * 99 / 100) << "one colour covers the picture";
    // The countdown was heard, and the run counted what it played.
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("sound: on, 34 sounds, volume 0.8\n")) << text;
    EXPECT_NE(std::string::npos, text.find("countdown_go 1, countdown_tick 3")) << text;
    // Still the loading screen after all those frames means the match never came up.
    const unsigned char* corner = p.At(2, 2);
    EXPECT_FALSE(std::abs(corner[0] - Byte(kLoadingBackdrop.r)) <= 2 &&
                 std::abs(corner[1] - Byte(kLoadingBackdrop.g)) <= 2 &&
                 std::abs(corner[2] - Byte(kLoadingBackdrop.b)) <= 2);
}

TEST(Window, TheDefaultPortraitWindowShrinksToFitAShortScreen) {
    using engine::Window;
    const struct {
        int boundsW, boundsH, w, h;
    } cases[] = {{1920, 1400, 720, 1280},
                 {1280, 720, 405, 720},
                 {1920, 1050, 590, 1050},
                 {600, 2000, 600, 1066}};
    for (const auto& c : cases) {
        const Window::Size s = Window::FitInside(sinkhole::kWindowWidth, sinkhole::kWindowHeight,
                                                 c.boundsW, c.boundsH);
        EXPECT_EQ(c.w, s.width) << c.boundsW << "x" << c.boundsH;
        EXPECT_EQ(c.h, s.height) << c.boundsW << "x" << c.boundsH;
    }
}
