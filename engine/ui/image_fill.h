// Image fill geometry: the part of a rectangle an Image covers at its fill amount, as a convex
// polygon (bar fills) or a fan around the centre (radial fill), in the rectangle's own space.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Bar fills give the 4 corners of the covered rectangle; radial fills give the centre followed
// by the boundary points in sweep order (a fan). Empty when nothing is covered.
std::vector<Vector2> FillShape(const Image& image, const UiRect& rect);

// Area of a polygon (or fan: centre first) given in order.
float PolygonArea(const std::vector<Vector2>& points);

}  // namespace engine
