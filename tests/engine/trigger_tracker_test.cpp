// The trigger tracker on hand-made overlap lists: objects built without a runtime or a
// simulation, so that only the bookkeeping of pairs and the order of callbacks are under test.
#include "engine/physics/trigger_tracker.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/shape_colliders.h"

using namespace engine;

namespace {

// Writes "<object> Enter:<other>" and so on into a shared journal; may run one action on enter.
class Listener : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onEnter;
    void OnTriggerEnter(Collider& o) override {
        Note("Enter", o);
        if (onEnter) {
            onEnter();
        }
    }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); }

  private:
    void Note(const char* what, Collider& o) {
        journal->push_back(gameObject().name() + " " + what + ":" + o.gameObject().name());
    }
};

struct TriggerTrackerTest : ::testing::Test {
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::map<const Collider*, GameObject*> bodyOf;
    TriggerTracker tracker{[this](const Collider& c) -> GameObject* {
        auto it = bodyOf.find(&c);
        return it == bodyOf.end() ? nullptr : it->second;
    }};

    GameObject* Object(const std::string& name) {
        objects.push_back(std::make_unique<GameObject>(name));
        objects.back()->AddComponent<Listener>()->journal = &journal;
        return objects.back().get();
    }
    Collider* Shape(const std::string& name) { return Object(name)->AddComponent<BoxCollider>(); }
    static TriggerPair Pair(Collider* x, Collider* y) {
        if (y->InstanceId() < x->InstanceId()) {
            std::swap(x, y);
        }
        return {{x->InstanceId(), y->InstanceId()}, x, y};
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(TriggerTrackerTest, ExitsThenEntersThenStaysInIdOrder) {
    Collider* zone = Shape("zone");
    Collider* a = Shape("a");
    Collider* b = Shape("b");
    Collider* c = Shape("c");
    // Unordered, with a repeat: the tracker sorts and merges.
    tracker.Update({Pair(zone, b), Pair(zone, a), Pair(zone, b)});
    EXPECT_EQ(
        (std::vector<std::string>{"zone Enter:a", "a Enter:zone", "zone Enter:b", "b Enter:zone"}),
        Take());
    tracker.Update({Pair(zone, c), Pair(zone, b)});
    EXPECT_EQ((std::vector<std::string>{"zone Exit:a", "a Exit:zone", "zone Enter:c",
                                        "c Enter:zone", "zone Stay:b", "b Stay:zone"}),
              Take());
    ASSERT_EQ(2u, tracker.pairs().size());
    EXPECT_EQ(b, tracker.pairs()[0].b);

    // A collider's body object hears its callbacks too; a leaving collider's exits come at once.
    GameObject* body = Object("body");
    bodyOf[c] = body;
    tracker.EndPairsOf(c->InstanceId(), body, true);
    EXPECT_EQ((std::vector<std::string>{"zone Exit:c", "c Exit:zone", "body Exit:zone"}), Take());
    tracker.EndPairsOf(b->InstanceId(), nullptr, false);
    EXPECT_TRUE(Take().empty()) << "a silent removal delivers nothing";
    EXPECT_TRUE(tracker.pairs().empty());

    // While callbacks are off, pairs are still followed but no game code runs.
    tracker.SetCallbacksEnabled(false);
    tracker.Update({Pair(zone, a)});
    tracker.SetCallbacksEnabled(true);
    tracker.Update({Pair(zone, a)});
    EXPECT_EQ((std::vector<std::string>{"zone Stay:a", "a Stay:zone"}), Take());
}

TEST_F(TriggerTrackerTest, PairsEndedByACallbackGetTheirExitInTheSameDelivery) {
    Collider* zone = Shape("zone");
    Collider* a = Shape("a");
    Collider* b = Shape("b");
    tracker.Update({Pair(zone, b)});
    Take();
    // Entering `a` removes `b` from the world: b's pending stay is dropped and its exit is queued
    // behind the events already waiting.
    zone->gameObject().GetComponent<Listener>()->onEnter = [&] {
        tracker.EndPairsOf(b->InstanceId(), nullptr, true);
    };
    tracker.Update({Pair(zone, a), Pair(zone, b)});
    EXPECT_EQ(
        (std::vector<std::string>{"zone Enter:a", "a Enter:zone", "zone Exit:b", "b Exit:zone"}),
        Take());
}

TEST_F(TriggerTrackerTest, OneListRefilledEveryStepCarriesNothingOver) {
    // As the collision pass does: one list, handed over and refilled step after step. What it
    // holds after a hand-over is the tracker's old storage, which must not come back as pairs.
    Collider* zone = Shape("zone");
    Collider* a = Shape("a");
    Collider* b = Shape("b");
    std::vector<TriggerPair> found{Pair(zone, a), Pair(zone, b)};
    // What the list holds after each hand-over is the point of this test.
    // NOLINTBEGIN(bugprone-use-after-move)
    tracker.Update(std::move(found));
    EXPECT_TRUE(found.empty());
    Take();
    found.push_back(Pair(zone, b));
    tracker.Update(std::move(found));
    EXPECT_EQ(
        (std::vector<std::string>{"zone Exit:a", "a Exit:zone", "zone Stay:b", "b Stay:zone"}),
        Take());
    EXPECT_TRUE(found.empty());
    tracker.Update(std::move(found));
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_EQ((std::vector<std::string>{"zone Exit:b", "b Exit:zone"}), Take());
    EXPECT_TRUE(tracker.pairs().empty());
}
