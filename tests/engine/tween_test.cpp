/*
 * Steps tweens through time by hand and checks the tweened values, the handles and the callbacks
 * after each step. The getter is how a tween learns its start, the setter is where its values
 * land, and a handle can stop the tween or tell whether it still runs. Some tests own a bare
 * TweenManager and give Update a scaled and an unscaled delta; others take the manager from a
 * Runtime, and the last two let Frame drive it. Steps are mostly quarters and eighths of a second,
 * which add up exactly in binary, so ends and boundaries fall on a step and not a rounding error
 * beside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"

using namespace engine;

namespace {

// A float the tests tween, with accessors in the shape the manager takes.
struct Value {
    float v = 0.0f;
    std::function<float()> Get() {
        // Both accessors capture this, so a Value must stay where it is and outlive every tween
        // that uses it.
        return [this] { return v; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { v = x; };
    }
};

// The smallest component that has something to tween, for tests that need a target owned by a game
// object.
class Gauge : public Component {
  public:
    float fill = 0.0f;
};

// Signed change of heading in degrees, taking the short way across 0/360.
float HeadingStep(float from, float to) {
    // Adding 540, a full turn plus a half, keeps the fmod argument positive for headings in 0 to
    // 360. From 350 to 10 gives 200, less 180 is +20; from 10 to 350 gives 880, which wraps to
    // 160, less 180 is -20. An exact half turn comes out as -180.
    return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}

}  // namespace

TEST(TweenEase, EndPointsAndKnownValues) {
    // Walks the enum by number, so it counts on the values being contiguous from 0; an ease placed
    // after InOutBounce would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
    }
    // Values worked out from the usual curve formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, and OutElastic at 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25. The back eases must leave
    // the 0 to 1 range, while the last Linear and OutQuad rows show that a time outside 0 to 1 is
    // clamped.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},   {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},     {Ease::Linear, 2.0f, 1.0f},
        {Ease::OutQuad, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Tween, StartsFromTheValueReadAfterItsDelay) {
    TweenManager m;
    Value x;
    Value y;
    auto delayed = m.To(x.Get(), x.Set(), 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    m.To(y.Get(), y.Set(), 1.0f, 1.0f);  // default ease

    // Only half the delay has passed, so the setter must not have moved x.
    m.Update(0.25f, 0.25f);
    EXPECT_EQ(x.v, 0.0f);
    x.v = 4.0f;  // changed while the tween waits: this is where it must start
    // The delay ends exactly here with no time left over, so x sits at its new start of 4. The
    // undelayed y is halfway through, and the default ease gives 1 - 0.5 * 0.5 = 0.75.
    m.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x.v, 4.0f);
    EXPECT_FLOAT_EQ(y.v, 0.75f);
    m.Update(0.5f, 0.5f);
    // Halfway from 4 to 10. A start read when the tween was created would give 5 instead.
    EXPECT_FLOAT_EQ(x.v, 7.0f);
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x.v, 10.0f);
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(Tween, LoopTypes) {
    const struct {
        LoopType type;
        float samples[3];  // at 0.25, 1.25 and 2.25 s
        float end;
    } cases[] = {
        {LoopType::Restart, {0.25f, 0.25f, 0.25f}, 1.0f},
        {LoopType::Yoyo, {0.25f, 0.75f, 0.25f}, 1.0f},
        {LoopType::Incremental, {0.25f, 1.25f, 2.25f}, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager m;
        Value x;
        int completions = 0;
        auto h = m.To(x.Get(), x.Set(), 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(3, c.type)
                     .OnComplete([&] { ++completions; });
        // Twelve quarter steps cover the three one-second loops. Steps 1, 5 and 9 leave remainder
        // 1, and step / 4 turns them into sample indices 0, 1 and 2.
        for (int step = 1; step <= 12; ++step) {
            m.Update(0.25f, 0.25f);
            if (step % 4 == 1) {
                EXPECT_FLOAT_EQ(x.v, c.samples[step / 4]) << "step " << step;
            }
        }
        EXPECT_FLOAT_EQ(x.v, c.end);
        EXPECT_FALSE(h.IsActive());
        // One update past the end shows that completion fires once and that the finished tween no
        // longer writes.
        m.Update(0.25f, 0.25f);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(x.v, c.end);
    }

    TweenManager m;
    Value x;
    auto endless = m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // A hundred seconds, or fifty trips there and back: the loop count -1 must neither run out nor
    // let the value drift outside its range.
    for (int i = 0; i < 400; ++i) {
        m.Update(0.25f, 0.25f);
    }
    EXPECT_TRUE(endless.IsActive());
    EXPECT_GE(x.v, 0.0f);
    EXPECT_LE(x.v, 1.0f);
}

TEST(Tween, StoppingByHandle) {
    TweenManager m;
    Value a, b, c;
    // Each callback adds its own power of ten, so the sum tells which ones ran: 101 means the
    // first and third did and the plainly killed one did not.
    int done = 0;
    auto completed = m.To(a.Get(), a.Set(), 5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++done; });
    auto killed =
        m.To(b.Get(), b.Set(), 5.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done += 10; });
    auto killedComplete =
        m.To(c.Get(), c.Set(), 5.0f, 1.0f).SetLoops(-1).OnComplete([&] { done += 100; });
    m.Update(0.5f, 0.5f);
    a.v = 1.0f;

    completed.Complete();  // still in its delay: begins from 1 and lands at the end
    // A plain Kill leaves b where the half second brought it, 2.5, whereas Kill(true) takes even
    // an endless tween to its end value and fires its completion.
    killed.Kill();
    killedComplete.Kill(true);
    EXPECT_EQ(a.v, 5.0f);
    EXPECT_FLOAT_EQ(b.v, 2.5f);
    EXPECT_FLOAT_EQ(c.v, 5.0f);
    EXPECT_EQ(done, 101);
    EXPECT_EQ(m.ActiveCount(), 0);

    // Handles of finished tweens, and empty ones, are inert.
    m.Update(0.5f, 0.5f);
    for (const TweenHandle& h : {completed, killed, TweenHandle{}}) {
        // If any of these calls still reached a tween, its new callback would set done to -1 and
        // the check after the loop would fail.
        h.SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(2).OnComplete([&] { done = -1; });
        h.Complete();
        h.Kill(true);
        EXPECT_FALSE(h.IsActive());
    }
    EXPECT_EQ(done, 101);
}

TEST(Tween, UnscaledTweensIgnoreTimeScale) {
    TweenManager m;
    Value scaled, unscaled;
    m.To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    m.To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first delta is scaled time and the second unscaled; SetUpdate(true) makes a tween follow
    // the second.
    m.Update(0.0f, 0.5f);  // paused game
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.5f);
}

TEST(Tween, CompletionCallbackCanStartAndKillTweens) {
    TweenManager m;
    Value x, other;
    int tag = 0;
    TweenHandle follow;
    // The callback both adds and removes tweens while the manager is in the middle of its own
    // Update, so the manager's walk over its tweens must survive both.
    auto first = m.To(x.Get(), x.Set(), 1.0f, 0.5f).OnComplete([&] {
        follow = m.To(x.Get(), x.Set(), 0.0f, 0.5f);
        EXPECT_EQ(m.Kill(&tag), 1);
    });
    // Only the address of tag matters, as the key that Kill matches; its value is never read.
    auto later = m.To(other.Get(), other.Set(), 1.0f, 5.0f).SetTarget(&tag, "v");

    m.Update(0.5f, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(follow.IsActive());
    EXPECT_EQ(m.ActiveCount(), 1);
    // Recorded, not assumed: whether this tween moved in the update that killed it depends on the
    // order in which the manager visits them.
    const float otherAtKill = other.v;
    EXPECT_FLOAT_EQ(x.v, 1.0f);  // the new tween starts on the next update

    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x.v, 0.0f);
    EXPECT_EQ(other.v, otherAtKill);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(TweenSequence, CallbacksAndCompletionsFireInTimeOrder) {
    // Built the same way for a run in small steps and a run in one long step.
    struct Run {
        TweenManager m;
        Value x, y, z;
        double now = 0.0;
        std::vector<std::pair<std::string, double>> events;

        std::function<void()> Note(std::string what) {
            // Captures this, so a Run must not move once Build has been called. The time noted is
            // whatever now holds when the callback fires.
            return [this, what] { events.emplace_back(what, now); };
        }
        SequenceHandle Build() {
            // On the sequence's clock A runs from 0 to 0.25, the interval ends at 1.25 where cb
            // fires, and B runs from there to 1.75. Join starts C together with B, so it ends at
            // 1.5, and Insert places L at 0, to end at 1.375.
            auto s = m.CreateSequence();
            s.Append(
                 m.To(x.Get(), x.Set(), 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Note("A")))
                .AppendInterval(1.0f)
                .AppendCallback(Note("cb"))
                .Append(
                    m.To(x.Get(), x.Set(), 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("B")))
                .Join(m.To(y.Get(), y.Set(), 1.0f, 0.25f).OnComplete(Note("C")))
                .Insert(0.0f, m.To(z.Get(), z.Set(), 1.0f, 1.375f).OnComplete(Note("L")))
                .OnComplete(Note("seq"));
            return s;
        }
    };
    // B and the sequence end at the same moment, and the child's completion must come first.
    const std::vector<std::pair<std::string, double>> expected = {
        {"A", 0.25}, {"cb", 1.25}, {"L", 1.375}, {"C", 1.5}, {"B", 1.75}, {"seq", 1.75}};

    Run small;
    auto seq = small.Build();
    // The time limit keeps a sequence that never finishes from hanging the test.
    while (seq.IsActive() && small.now < 5.0) {
        // The clock moves before the update, so that events are stamped with the end of the step
        // in which they fire. Every expected time is a multiple of 0.125, which makes the exact
        // comparisons sound.
        small.now += 0.125;
        small.m.Update(0.125f, 0.125f);
        if (small.now == 0.5) {
            small.x.v = 5.0f;  // the second x tween must start from this, read at 1.25 s
        }
        if (small.now == 1.5) {
            // Halfway through B, from 5 down to 0.
            EXPECT_FLOAT_EQ(small.x.v, 2.5f);
        }
    }
    EXPECT_EQ(small.events, expected);
    EXPECT_EQ(small.m.ActiveCount(), 0);

    Run big;
    // The returned handle is dropped, since the manager runs the sequence without it.
    big.Build();
    // One step passes every event at once. The clock stays at 0 in this run, so only the order of
    // names can be compared.
    big.m.Update(10.0f, 10.0f);
    std::vector<std::string> order;
    for (auto& e : big.events) {
        order.push_back(e.first);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "cb", "L", "C", "B", "seq"}));
    EXPECT_FLOAT_EQ(big.x.v, 0.0f);
    EXPECT_FLOAT_EQ(big.y.v, 1.0f);
    EXPECT_FLOAT_EQ(big.z.v, 1.0f);
}

TEST(TweenSequence, LoopsReplayChildren) {
    const struct {
        LoopType type;
        float at075;
        float end;
        int callbacks;  // callbacks fire on forward passes only
    } cases[] = {
        {LoopType::Restart, 0.5f, 1.0f, 2},
        {LoopType::Yoyo, 0.5f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager m;
        Value x;
        int calls = 0;
        int completions = 0;
        auto s = m.CreateSequence()
                     .Append(m.To(x.Get(), x.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++calls; })
                     .SetLoops(2, c.type)
                     .OnComplete([&] { ++completions; });
        m.Update(0.5f, 0.5f);
        x.v = 9.0f;  // a restart replays from the start read once, not from here
        // Halfway through the second pass, going up for Restart and back down for Yoyo, so both
        // expect 0.5. A restart that read its start again would go from 9 to 1 and show 5 here.
        m.Update(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(x.v, c.at075);
        m.Update(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(x.v, c.end);
        // The callback sits at the very end of the half-second pass, on the loop boundary, where
        // it could easily be fired twice or missed.
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST(TweenSequence, NestedSequencesAndComplete) {
    // Completing jumps to the end through every callback on the way, so that nothing a
    // sequence was meant to do is skipped.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TweenManager m;
        Value x, y;
        std::vector<std::string> events;
        auto inner =
            m.CreateSequence().Append(m.To(x.Get(), x.Set(), 1.0f, 0.5f)).AppendCallback([&] {
                events.push_back("inner");
            });
        auto outer = m.CreateSequence()
                         .Append(inner)
                         // Endless loops inside a sequence play once.
                         .Append(m.To(y.Get(), y.Set(), 1.0f, 0.5f).SetLoops(-1))
                         .AppendCallback([&] { events.push_back("outer"); })
                         .OnComplete([&] { events.push_back("done"); });
        // Children belong to their sequence and are not counted on their own, so the whole nest
        // counts as one.
        EXPECT_EQ(m.ActiveCount(), 1);
        if (complete) {
            outer.Complete();
        } else {
            // Eight steps make one second, enough for the inner half second and a single play of
            // y. Were its endless loop honoured, "outer" and "done" would never come.
            for (int i = 0; i < 8; ++i) {
                m.Update(0.125f, 0.125f);
            }
        }
        EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer", "done"}));
        EXPECT_FLOAT_EQ(x.v, 1.0f);
        EXPECT_FLOAT_EQ(y.v, 1.0f);
        EXPECT_FALSE(outer.IsActive());
    }
}

TEST(TweenManager, KillByTargetAndProperty) {
    Runtime rt;
    Transform& t = rt.CreateObject("box")->transform();
    auto* gauge = rt.CreateObject("bar")->AddComponent<Gauge>();
    TweenManager& m = rt.tweens();
    auto fillGet = [gauge] { return gauge->fill; };
    auto fillSet = [gauge](float v) { gauge->fill = v; };

    auto scale = DOScale(t, {2, 2, 2}, 1.0f);
    DOLocalMove(t, {0, 0, 4}, 1.0f);
    DOLocalMove(t, {0, 0, 8}, 1.0f, /*killPrevious=*/true).SetEase(Ease::Linear);
    auto seq = m.CreateSequence()
                   .Append(DOFill(*gauge, fillGet, fillSet, 1.0f, 0.5f))
                   .Join(DOScale(t, {3, 3, 3}, 0.5f));
    auto untagged = m.To(fillGet, fillSet, 0.0f, 10.0f);
    // The scale, the second move, the sequence and the untagged tween. The first move was replaced
    // by killPrevious, and the sequence counts once whatever it holds.
    EXPECT_EQ(m.ActiveCount(), 4);

    m.Update(0.25f, 0.25f);
    const Vector3 scaleAtKill = t.localScale();
    EXPECT_EQ(m.Kill(&t, "scale"), 2);  // the standalone one and the one inside the sequence
    // The untagged tween is still running here, and a null target must not match it.
    EXPECT_EQ(m.Kill(nullptr), 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(seq.IsActive());
    untagged.Kill();

    m.Update(0.25f, 0.25f);
    // Neither scale tween may write after the kill. The sequence still plays its fill to the end
    // at 0.5 s, and the linear move is then halfway to 8.
    EXPECT_EQ(t.localScale(), scaleAtKill);
    EXPECT_FLOAT_EQ(t.localPosition().z, 4.0f);
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(m.ActiveCount(), 1);
    EXPECT_EQ(m.Kill(&t), 1);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(TweenLink, DestroyedObjectIsNeverTouched) {
    Runtime rt;
    GameObject* doomed = rt.CreateObject("doomed");
    auto* gauge = doomed->AddComponent<Gauge>();
    Value survivor;
    int writes = 0;
    int completions = 0;
    auto fill = DOFill(
                    *gauge, [gauge] { return gauge->fill; },
                    [gauge, &writes](float v) {
                        ++writes;
                        gauge->fill = v;
                    },
                    1.0f, 1.0f)
                    .OnComplete([&] { ++completions; })
                    .OnUpdate([gauge] { EXPECT_TRUE(gauge->IsAlive()); });
    auto seq = rt.tweens()
                   .CreateSequence()
                   .Append(DOScale(doomed->transform(), {2, 2, 2}, 1.0f))
                   .Join(rt.tweens().To(survivor.Get(), survivor.Set(), 1.0f, 1.0f))
                   .OnComplete([&] { ++completions; });

    rt.Frame(0.25f);
    // Destroying is deferred, so the next frame still finds the object alive and may write to it.
    // The count of writes is therefore taken only after that frame.
    rt.Destroy(doomed);
    rt.Frame(0.25f);  // destroyed at the end of this frame
    const int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    // Another 1.5 seconds, well past the one-second length of both tweens, so a late write or
    // completion would have had time to show.
    for (int i = 0; i < 6; ++i) {
        rt.Frame(0.25f);
    }
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FLOAT_EQ(survivor.v, 1.0f);  // the sequence plays on without the dead child
    // The one completion is the sequence's; the fill was cut off by the destruction and must not
    // report that it completed.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rt.tweens().ActiveCount(), 0);
}

TEST(TweenRuntime, TransformHelpersRunInTheFrame) {
    Runtime rt;
    Transform& spinner = rt.CreateObject("spinner")->transform();
    Transform& content = rt.CreateObject("content")->transform();
    Transform& dial = rt.CreateObject("dial")->transform();
    dial.SetLocalEulerAngles({0, 350, 0});

    // Half a turn a second, three times, each turn continuing from the last.
    auto spin = DORotateBy(spinner, {0, 180, 0}, 1.0f)
                    .SetEase(Ease::Linear)
                    .SetLoops(3, LoopType::Incremental);
    const float L = 1.5f;
    DOScale(content, {L, 1, L}, 0.5f).SetEase(Ease::OutBack);
    DOLocalRotate(dial, {0, 10, 0}, 0.5f);

    float turned = 0.0f;
    float heading = spinner.localEulerAngles().y;
    float widest = 0.0f;
    // 200 frames make about 3.3 seconds, a little more than the three one-second turns.
    for (int i = 0; i < 200; ++i) {
        rt.Frame(1.0f / 60.0f);
        const float h = spinner.localEulerAngles().y;
        const float step = HeadingStep(heading, h);
        // A steady half turn a second is 3 degrees a frame. A loop that jumped back to its start,
        // or a turn taken the wrong way, would show as a negative or large step.
        ASSERT_GE(step, -1e-3f) << "frame " << i;
        ASSERT_LT(step, 10.0f) << "frame " << i;
        turned += step;
        heading = h;
        widest = std::max(widest, content.localScale().x);
        const float d = dial.localEulerAngles().y;
        // The short way from 350 to 10 crosses 0, so a heading between the two bounds means the
        // dial turned back through 180.
        EXPECT_TRUE(d >= 349.9f || d <= 10.1f) << "dial went the long way: " << d;
    }
    // The steps are summed because the heading alone cannot count turns: three half turns make 540
    // degrees, but the heading reads 180.
    EXPECT_NEAR(turned, 540.0f, 0.1f);
    EXPECT_NEAR(heading, 180.0f, 0.1f);
    EXPECT_FALSE(spin.IsActive());
    // Out-back peaks about a tenth of the way beyond its target, here near 1.55 for a scale going
    // from 1 to 1.5.
    EXPECT_GT(widest, L + 0.01f);  // out-back overshoots before settling
    EXPECT_FLOAT_EQ(content.localScale().x, L);
    EXPECT_FLOAT_EQ(content.localScale().y, 1.0f);
    EXPECT_NEAR(dial.localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(rt.tweens().ActiveCount(), 0);
}
