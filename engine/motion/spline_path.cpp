/*
 * Samples a smooth curve through the control points and answers queries by distance along it.
 * Build fills samples_ and the running lengths_, LocalAt finds the piece that holds the wanted
 * distance, and the public queries carry its result into world space. Building is lazy: Length and
 * LocalAt call Build first, and it compares the points and closed flag with those it last used, so
 * both fields can be edited directly. Const queries may therefore rewrite the mutable caches.
 */
#include "engine/motion/spline_path.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/scene/field_visitor.h"

namespace engine {

namespace {

// An open path of 4 points has 3 segments and so 1 + 3 * 8 = 25 samples.
constexpr int kSamplesPerSegment = 8;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the bend, so neighbouring segments
// meet at the control points.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void SplinePath::SetPoints(const std::vector<Vector3>& pts) {
    points.clear();
    for (const Vector3& p : pts) {
        points.insert(points.end(), {p.x, p.y, p.z});
    }
}

void SplinePath::Build() const {
    if (builtFrom_ == points && builtClosed_ == closed && !samples_.empty()) {
        return;
    }
    builtFrom_ = points;
    builtClosed_ = closed;
    samples_.clear();
    lengths_.clear();
    const int n = pointCount();
    auto at = [&](int i) {
        if (closed) {
            // The second modulo is for negative i: with n = 4, -1 becomes 3. An open path instead
            // repeats its end point as the missing neighbour.
            i = ((i % n) + n) % n;
        } else {
            i = std::clamp(i, 0, n - 1);
        }
        const size_t k = static_cast<size_t>(i) * 3;
        return Vector3{points[k], points[k + 1], points[k + 2]};
    };
    // Must precede the first call of at, which would otherwise index an empty list.
    if (n == 0) {
        return;
    }
    const int segments = closed ? n : n - 1;
    samples_.push_back(at(0));
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because the sample for t = 0 is already there as the end of the previous
        // segment.
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSegment;
            samples_.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t));
        }
    }
    // lengths_[i] is the distance from the start to samples_[i], so both lists have equal size and
    // lengths_ never decreases, as the search in LocalAt requires.
    lengths_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        lengths_.push_back(lengths_.back() + (samples_[i] - samples_[i - 1]).Magnitude());
    }
}

float SplinePath::Length() const {
    Build();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

Vector3 SplinePath::LocalAt(float percent, Vector3* tangent) const {
    Build();
    if (samples_.empty()) {
        *tangent = Vector3::Forward();
        return {};
    }
    // A single point, or points that all coincide, has no direction of its own.
    if (samples_.size() == 1 || lengths_.back() <= 0.0f) {
        *tangent = Vector3::Forward();
        return samples_.front();
    }
    const float d = std::clamp(percent, 0.0f, 1.0f) * lengths_.back();
    // Finds the first sample beyond d. With lengths 0, 2, 5 and d = 3, i is 2 and t is 1/3; at d =
    // 5 the search runs off the end and the clamp brings i back to 2, with t = 1.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    const size_t i =
        std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, samples_.size() - 1);
    const float span = lengths_[i] - lengths_[i - 1];
    const float t = span > 0.0f ? (d - lengths_[i - 1]) / span : 0.0f;
    const Vector3 step = samples_[i] - samples_[i - 1];
    const float m = step.Magnitude();
    *tangent = m > 0.0f ? step / m : Vector3::Forward();
    return samples_[i - 1] + step * t;
}

Vector3 SplinePath::Evaluate(float percent) const {
    Vector3 tangent;
    return transform().TransformPoint(LocalAt(percent, &tangent));
}

Vector3 SplinePath::Direction(float percent) const {
    Vector3 tangent;
    LocalAt(percent, &tangent);
    return transform().TransformDirection(tangent);
}

void SplinePath::PointAndDirection(float percent, Vector3& point, Vector3& direction) const {
    Vector3 tangent;
    point = transform().TransformPoint(LocalAt(percent, &tangent));
    direction = transform().TransformDirection(tangent);
}

// Only the authored data is visited; the samples are rebuilt from it on demand.
void SplinePath::VisitFields(FieldVisitor& v) {
    v.Field("points", points);
    v.Field("closed", closed);
}

}  // namespace engine
