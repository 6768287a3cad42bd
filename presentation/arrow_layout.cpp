#include "presentation/arrow_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace sinkhole::arrow_layout {

using engine::Vector2;

Box Footprint(Vector2 at, float halfWidth, float unit) {
    const float hw = std::max(halfWidth, kReach * unit);
    const float hh = kReach * unit;
    return {at.x - hw, at.y - hh, at.x + hw, at.y + hh};
}

Box NameBox(Vector2 at, float halfWidth, float unit) {
    const float g = kGap * unit * 0.5f;
    const float hh = (kNameHalfHeight + kReach * 0.25f) * unit;
    return {at.x - halfWidth - g, at.y - hh - g, at.x + halfWidth + g, at.y + hh + g};
}

float LabelEms(std::string_view s) {
    float ems = 0.0f;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0xE0) {
            ems += 1.0f;  // leads a three- or four-byte sequence: CJK and the like
        } else if (c < 0x80 || c >= 0xC0) {
            ems += 0.62f;  // ASCII, or leads a two-byte sequence: accented Latin letters
        }
    }
    return ems;
}

namespace {

// The edge the arrows' centres run along, walked clockwise from the middle of the top.
class Edge {
  public:
    Edge(Vector2 screen, float margin)
        : x0_(margin), y0_(margin), x1_(screen.x - margin), y1_(screen.y - margin) {}

    float Length() const { return 2.0f * (W() + H()); }

    float Param(Vector2 p) const {
        const float x = std::clamp(p.x, x0_, x1_);
        const float y = std::clamp(p.y, y0_, y1_);
        const float toLeft = x - x0_, toRight = x1_ - x, toBottom = y - y0_, toTop = y1_ - y;
        const float nearest = std::min({toLeft, toRight, toBottom, toTop});
        const float mid = (x0_ + x1_) * 0.5f;
        if (nearest == toTop) {
            return x >= mid ? x - mid : W() * 0.5f + 2.0f * H() + W() + (x - x0_);
        }
        if (nearest == toRight) {
            return W() * 0.5f + (y1_ - y);
        }
        if (nearest == toBottom) {
            return W() * 0.5f + H() + (x1_ - x);
        }
        return W() * 0.5f + H() + W() + (y - y0_);
    }

    Vector2 Point(float s) const {
        const float len = Length();
        s = std::fmod(std::fmod(s, len) + len, len);
        const float half = W() * 0.5f;
        if (s < half) {
            return {(x0_ + x1_) * 0.5f + s, y1_};
        }
        s -= half;
        if (s < H()) {
            return {x1_, y1_ - s};
        }
        s -= H();
        if (s < W()) {
            return {x1_ - s, y0_};
        }
        s -= W();
        if (s < H()) {
            return {x0_, y0_ + s};
        }
        return {x0_ + (s - H()), y1_};
    }

  private:
    float W() const { return x1_ - x0_; }
    float H() const { return y1_ - y0_; }
    float x0_, y0_, x1_, y1_;
};

class Layout {
  public:
    Layout(const std::vector<Arrow>& arrows, Vector2 screen, float unit,
           const std::vector<Box>& keepOut)
        : arrows_(arrows),
          screen_{0.0f, 0.0f, screen.x, screen.y},
          unit_(unit),
          keepOut_(keepOut),
          edge_(screen, kReach * unit),
          s_(arrows.size(), 0.0f),
          count_(arrows.size(), 1) {}

    std::vector<Placement> Run() {
        for (size_t i = 0; i < arrows_.size(); ++i) {
            s_[i] = NearestFree(i, edge_.Param(arrows_[i].wanted));
        }
        // Each crowd is pushed apart along the edge one way round or the other, whichever leaves
        // more of its arrows shown (then whichever moves them less).
        for (const std::vector<size_t>& crowd : Crowds()) {
            const Plan forward = Push(crowd, 1);
            const Plan backward = Push(crowd, -1);
            const bool fwd = forward.shown > backward.shown ||
                             (forward.shown == backward.shown && forward.moved <= backward.moved);
            const Plan& best = fwd ? forward : backward;
            for (size_t i : crowd) {
                s_[i] = best.s[i];
                count_[i] = best.count[i];
            }
        }
        MergeOverlaps();
        std::vector<Placement> out(arrows_.size());
        for (size_t i = 0; i < arrows_.size(); ++i) {
            out[i] = {At(i), count_[i]};
        }
        return out;
    }

  private:
    float HalfWidth(size_t i) const {
        return count_[i] > 1 ? arrows_[i].groupHalfWidth : arrows_[i].halfWidth;
    }
    // On the edge at s, pulled in from the sides as far as its name needs.
    Vector2 Place(size_t i, float s) const {
        Vector2 p = edge_.Point(s);
        const float inset = HalfWidth(i) + kGap * unit_;
        if (inset * 2.0f < screen_.x1) {
            p.x = std::clamp(p.x, inset, screen_.x1 - inset);
        }
        return p;
    }
    Vector2 At(size_t i) const { return Place(i, s_[i]); }

    bool Free(size_t i, float s) const {
        const Box b = Footprint(Place(i, s), HalfWidth(i), unit_);
        if (!b.Inside(screen_)) {
            return false;
        }
        return std::none_of(keepOut_.begin(), keepOut_.end(),
                            [&](const Box& k) { return k.Overlaps(b); });
    }

    // The free place along the edge nearest to s, trying each way in turn.
    float NearestFree(size_t i, float s) const {
        const float step = kGap * unit_;
        const int steps = static_cast<int>(edge_.Length() / step / 2.0f) + 1;
        for (int k = 0; k <= steps; ++k) {
            const float d = static_cast<float>(k) * step;
            if (Free(i, s + d)) {
                return s + d;
            }
            if (Free(i, s - d)) {
                return s - d;
            }
        }
        return s;
    }

    bool Apart(size_t i, float si, size_t j, float sj) const {
        return !NameBox(Place(i, si), HalfWidth(i), unit_)
                    .Overlaps(NameBox(Place(j, sj), HalfWidth(j), unit_));
    }

    std::vector<size_t> ByEdge() const {
        std::vector<size_t> order;
        for (size_t i = 0; i < arrows_.size(); ++i) {
            if (count_[i] > 0) {
                order.push_back(i);
            }
        }
        const float len = edge_.Length();
        auto key = [&](size_t i) { return std::fmod(std::fmod(s_[i], len) + len, len); };
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return key(a) < key(b); });
        return order;
    }

    // Runs of arrows along the edge close enough for their pushes to meet.
    std::vector<std::vector<size_t>> Crowds() const {
        std::vector<std::vector<size_t>> crowds;
        for (size_t i : ByEdge()) {
            if (crowds.empty() || s_[i] - s_[crowds.back().back()] > 2.0f * kMaxShift * unit_) {
                crowds.push_back({i});
            } else {
                crowds.back().push_back(i);
            }
        }
        return crowds;
    }

    struct Plan {
        std::vector<float> s;
        std::vector<int> count;
        int shown = 0;
        float moved = 0.0f;
    };

    // Walks the arrows along the edge (dir 1 clockwise, -1 the other way); each takes the
    // nearest free place past the arrow shown before it, or joins that arrow's group when the
    // place is more than kMaxShift from where it asked to be.
    Plan Push(std::vector<size_t> order, int dir) const {
        const float step = kGap * unit_ * static_cast<float>(dir);
        if (dir < 0) {
            std::reverse(order.begin(), order.end());
        }
        Plan p{s_, std::vector<int>(arrows_.size(), 1), 0, 0.0f};
        const size_t none = arrows_.size();
        size_t shown = none;
        for (size_t i : order) {
            if (shown == none) {
                shown = i;
                ++p.shown;
                continue;
            }
            float next = p.s[shown] + step;
            if ((s_[i] - next) * static_cast<float>(dir) > 0.0f) {
                next = s_[i];
            }
            bool placed = true;
            while (!Apart(shown, p.s[shown], i, next) || !Free(i, next)) {
                next += step;
                if ((next - s_[i]) * static_cast<float>(dir) > kMaxShift * unit_) {
                    placed = false;
                    break;
                }
            }
            if (placed) {
                p.moved += std::fabs(next - s_[i]);
                p.s[i] = next;
                shown = i;
                ++p.shown;
            } else {
                p.count[shown] += p.count[i];
                p.count[i] = 0;
            }
        }
        return p;
    }

    // What spreading and grouping left touching (neighbours of two groups, the wrap of the
    // edge): the later of two joins the earlier's group, until none touch.
    void MergeOverlaps() {
        for (bool merged = true; merged;) {
            merged = false;
            const std::vector<size_t> order = ByEdge();
            for (size_t k = 0; order.size() > 1 && k < order.size() && !merged; ++k) {
                const size_t a = order[k];
                const size_t b = order[(k + 1) % order.size()];
                if (a != b && !Apart(a, s_[a], b, s_[b])) {
                    count_[a] += count_[b];
                    count_[b] = 0;
                    s_[a] = NearestFree(a, s_[a]);
                    merged = true;
                }
            }
        }
    }

    const std::vector<Arrow>& arrows_;
    Box screen_;
    float unit_;
    const std::vector<Box>& keepOut_;
    Edge edge_;
    std::vector<float> s_;
    std::vector<int> count_;
};

}  // namespace

std::vector<Placement> LayOut(const std::vector<Arrow>& arrows, Vector2 screen, float unit,
                              const std::vector<Box>& keepOut) {
    return Layout(arrows, screen, unit, keepOut).Run();
}

}  // namespace sinkhole::arrow_layout
