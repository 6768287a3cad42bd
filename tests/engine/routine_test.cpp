/*
 * Drives a Runtime at a fixed step of 1/60 s and checks on which frame coroutines resume and
 * delayed invocations fire. Stepper's routines log the frame number as they pass each wait, and
 * FrameOf looks those numbers up for the checks. Each test builds its own Runtime, and the
 * absolute frame numbers expected rely on the count beginning again with it.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/time/invoke_scheduler.h"
#include "engine/time/routine_scheduler.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Logs (frame, label) pairs as its routines pass their waits.
class Stepper : public Component {
  public:
    std::vector<std::pair<std::uint64_t, std::string>> marks;
    RoutineHandle inner;

    void Mark(const std::string& s) { marks.emplace_back(Time::frameCount(), s); }

    Routine Waits() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next-frame");
        co_await WaitForSeconds{1.0f};
        Mark("one-second");
        co_await NextPhysicsStep{};
        Mark("physics");
    }
    Routine Inner() {
        co_await WaitForSeconds{0.5f};
        Mark("inner-done");
    }
    Routine Outer() {
        // StartCoroutine runs Inner to its first wait at once, so the handle awaited next belongs
        // to a routine already under way.
        inner = StartCoroutine(Inner());
        co_await inner;
        Mark("outer-resumed");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
};

// Gives the first frame logged for the label. 0 means never logged, so a mark made before the
// first frame can't be told from a missing one.
std::uint64_t FrameOf(const Stepper& s, const std::string& label) {
    for (auto& [f, l] : s.marks) {
        if (l == label) {
            return f;
        }
    }
    return 0;
}

}  // namespace

TEST(Routines, ResumeOnTheRightFrame) {
    Runtime rt;
    auto* s = rt.CreateObject("s")->AddComponent<Stepper>();
    rt.Frame(kDt);  // frame 1
    s->StartCoroutine(s->Waits());
    EXPECT_EQ(1u, FrameOf(*s, "begin"));  // runs at once up to its first wait
    rt.RunFrames(200, kDt);
    EXPECT_EQ(2u, FrameOf(*s, "next-frame"));
    // Waited at the end of frame 2 (t = 2/60): due at t >= 62/60, i.e. frame 62.
    EXPECT_EQ(62u, FrameOf(*s, "one-second"));
    // The next physics step after frame 62 is within the following frames' fixed steps.
    const auto physics = FrameOf(*s, "physics");
    EXPECT_GE(physics, 63u);
    EXPECT_LE(physics, 64u);
}

TEST(Routines, WaitingOnAnotherRoutine) {
    Runtime rt;
    auto* s = rt.CreateObject("s")->AddComponent<Stepper>();
    s->StartCoroutine(s->Outer());
    rt.RunFrames(60, kDt);
    // Without this guard the comparison below would also hold if neither label had been logged, as
    // 0 == 0.
    ASSERT_NE(0u, FrameOf(*s, "inner-done"));
    EXPECT_EQ(FrameOf(*s, "inner-done"), FrameOf(*s, "outer-resumed"));
}

TEST(Routines, StopWithTheirObject) {
    Runtime rt;
    GameObject* go = rt.CreateObject("s");
    auto* s = go->AddComponent<Stepper>();
    s->StartCoroutine(s->Forever());
    rt.RunFrames(3, kDt);
    const size_t ticks = s->marks.size();
    go->SetActive(false);  // deactivation stops routines for good
    rt.RunFrames(3, kDt);
    EXPECT_EQ(ticks, s->marks.size());
    go->SetActive(true);
    rt.RunFrames(3, kDt);
    EXPECT_EQ(ticks, s->marks.size());

    // The object is active again, so this routine can run; the zero count below then covers both
    // it and the one stopped earlier.
    s->StartCoroutine(s->Forever());
    rt.Destroy(go);
    rt.RunFrames(3, kDt);
    EXPECT_EQ(0u, rt.routines().Count());
}

TEST(Invoke, RunsWhenDueAndNeverAfterCancel) {
    Runtime rt;
    auto* s = rt.CreateObject("s")->AddComponent<Stepper>();
    int ended = 0;
    int cancelled = 0;
    s->Invoke("EndGame", 3.0f, [&] { ++ended; });
    s->Invoke("Other", 1.0f, [&] { ++cancelled; });
    s->Invoke("Other", 2.0f, [&] { ++cancelled; });
    EXPECT_TRUE(s->IsInvoking("Other"));
    // 30 frames are 0.5 s, before either "Other" is due, so the one cancel has to drop both
    // pending entries.
    rt.RunFrames(30, kDt);
    s->CancelInvoke("Other");
    EXPECT_FALSE(s->IsInvoking("Other"));
    EXPECT_TRUE(s->IsInvoking("EndGame"));
    rt.RunFrames(179, kDt);  // t = 209/60 s < 3.5 s; EndGame due at 3 s
    EXPECT_EQ(1, ended);
    EXPECT_EQ(0, cancelled);

    // An invocation of a destroyed owner never runs.
    s->Invoke("Late", 0.5f, [&] { ++cancelled; });
    rt.Destroy(&s->gameObject());
    rt.RunFrames(60, kDt);
    EXPECT_EQ(0, cancelled);
}

TEST(Invoke, DueExactlyAtTheFrameThatReachesIt) {
    Runtime rt;
    auto* s = rt.CreateObject("s")->AddComponent<Stepper>();
    std::uint64_t firedAt = 0;
    s->Invoke("x", 1.0f, [&] { firedAt = Time::frameCount(); });
    // Frame 60 reaches 60/60 s. The extra frame makes a late firing show up as 61 instead of as 0.
    rt.RunFrames(61, kDt);
    EXPECT_EQ(60u, firedAt);
}
