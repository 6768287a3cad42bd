// Virtual stick: turns a pointer drag or a gamepad's raw stick into the joystick axes
// (Horizontal right, Vertical up, each in -1..1). Pure functions of their arguments, so the
// window's steering can be checked without a window or a device.
#pragma once

#include "engine/math/vector.h"

namespace engine {

// A drag of (dx, dy) pixels from the press point, y down the screen as windows report it:
// the drag over `radius` pixels with up the screen as +y, clamped to length 1.
Vector2 DragToStick(float dx, float dy, float radius);

// A stick at (x, y) in -1..1, y down as gamepads report it, with a radial dead zone: inside
// `deadZone` it is at rest; beyond it the length is rescaled to start from 0 at the dead
// zone's edge, so steering does not jump. Up is +y; the result is clamped to length 1.
Vector2 GamepadToStick(float x, float y, float deadZone);

}  // namespace engine
