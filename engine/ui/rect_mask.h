// RectMask2D: clips everything below it to its rectangle (a scroll view's viewport).
#pragma once

#include "engine/object/component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
