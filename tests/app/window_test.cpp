#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "common/temp_dir.h"

using testing_support::TempDir;

// A real window with an OpenGL context: the game draws frames and writes the last one as a PNG.
TEST(Window, ScreenshotOfARealWindow) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    const std::string shot = dir.str() + "/shot.png";
    // The system's GL and D-Bus libraries keep allocations to the end of the process; leak
    // checking stays on for our own code in every other test.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SINKHOLE_BINARY) +
                            " --screenshot " + shot + " --frames 5 --data-dir " + dir.str() +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status));
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(nullptr, pixels) << "not a readable PNG";
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // The sky colour the frame is cleared to, in the middle of the picture.
    const unsigned char* mid =
        pixels +
        (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 3;
    EXPECT_NEAR(92, mid[0], 2);
    EXPECT_NEAR(158, mid[1], 2);
    EXPECT_NEAR(219, mid[2], 2);
    stbi_image_free(pixels);
}
