/*
 * Checks the two functions that turn raw input into a stick vector, one from a finger drag in
 * pixels and one from a gamepad stick. Both tests walk a table of named cases and compare each
 * axis, and both expect a downward input to give a negative y.
 */
#include <gtest/gtest.h>

#include "engine/platform/virtual_stick.h"

using engine::DragToStick;
using engine::GamepadToStick;
using engine::Vector2;

namespace {
constexpr float kRadius = 80.0f;
// Stick lengths up to this give zero; the rest is stretched back to 0..1, so 0.6 becomes (0.6 -
// 0.2) / (1 - 0.2) = 0.5.
constexpr float kDeadZone = 0.2f;
}  // namespace

// Screen y runs down, the Vertical axis up: a sign slip here steers every drag backwards.
TEST(VirtualStick, DragMapsPixelsToAxes) {
    const struct {
        const char* what;
        float dx, dy;
        Vector2 axes;
    } cases[] = {
        {"no drag", 0, 0, {0, 0}},
        {"half right", 40, 0, {0.5f, 0}},
        {"half left", -40, 0, {-0.5f, 0}},
        {"up the screen", 0, -40, {0, 0.5f}},
        {"down the screen", 0, 20, {0, -0.25f}},
        {"inside, diagonal", 24, -32, {0.3f, 0.4f}},
        {"exactly at the radius", 48, -64, {0.6f, 0.8f}},
        {"far right", 400, 0, {1, 0}},
        {"far down", 0, 1000, {0, -1}},
        {"beyond, diagonal keeps its direction", -300, 400, {-0.6f, -0.8f}},
    };
    for (const auto& c : cases) {
        // The offset is divided by the radius, so 40 / 80 gives 0.5. Past the radius only the
        // length is cut: (-300, 400) is 500 long and becomes (-0.6, -0.8).
        const Vector2 a = DragToStick(c.dx, c.dy, kRadius);
        EXPECT_NEAR(c.axes.x, a.x, 1e-5f) << c.what;
        EXPECT_NEAR(c.axes.y, a.y, 1e-5f) << c.what;
        EXPECT_LE(a.Magnitude(), 1.0f + 1e-5f) << c.what;
    }
    // A zero radius must not reach the division.
    EXPECT_EQ(Vector2{}, DragToStick(30, 30, 0.0f)) << "no radius, no steering";
}

TEST(VirtualStick, GamepadDeadZoneAndRescale) {
    const struct {
        const char* what;
        float x, y;
        Vector2 axes;
    } cases[] = {
        {"at rest", 0, 0, {0, 0}},
        {"drift inside the dead zone", 0.1f, -0.1f, {0, 0}},
        {"just inside the edge", 0.19f, 0, {0, 0}},
        {"full right", 1, 0, {1, 0}},
        {"full left", -1, 0, {-1, 0}},
        {"pushed up is +Vertical", 0, -1, {0, 1}},
        {"pulled down", 0, 1, {0, -1}},
        {"halfway past the dead zone", 0.6f, 0, {0.5f, 0}},
        {"halfway down", 0, 0.6f, {0, -0.5f}},
        {"corner of a square gate is clamped", 1, 1, {0.70710678f, -0.70710678f}},
    };
    for (const auto& c : cases) {
        const Vector2 a = GamepadToStick(c.x, c.y, kDeadZone);
        EXPECT_NEAR(c.axes.x, a.x, 1e-5f) << c.what;
        EXPECT_NEAR(c.axes.y, a.y, 1e-5f) << c.what;
    }
    // Leaving the dead zone starts from rest rather than jumping to its edge.
    EXPECT_LT(GamepadToStick(0.21f, 0, kDeadZone).Magnitude(), 0.02f);
}
