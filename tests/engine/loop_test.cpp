// Timers, transitions and frame listeners, driven by ticks of the App's clock.
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/loop/frame_listeners.h"
#include "engine/loop/timers.h"
#include "engine/loop/transitions.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

using LoopTest = EngineTest;

TEST_F(LoopTest, TimerFiresOnTheFirstTickAtOrAfterItsDueTime) {
    struct Case {
        double ms;
        std::uint64_t firstTick;
    };
    // A tick is 1000/60 ms, about 16.67. So 10 ms has passed by tick 1, 17 ms only by tick 2 (33.3
    // ms), and 1001 ms just misses tick 60. A delay of 0 still waits for tick 1.
    const Case cases[] = {{0, 1}, {10, 1}, {1000.0 / 60, 1}, {17, 2}, {1000, 60}, {1001, 61}};
    for (const Case& c : cases) {
        // A new App for each case, so that its tick count starts again and firstTick can be
        // compared directly.
        makeApp(0, 0);
        std::uint64_t firedAt = 0;
        timers().after(c.ms, [&] { firedAt = app->tickCount(); });
        ticks(100);
        EXPECT_EQ(firedAt, c.firstTick) << c.ms << " ms";
    }
}

// However many ticks have gone by, a whole number of ticks later is that tick, not the next.
TEST_F(LoopTest, TimersAndTransitionsSetOnAnyTickEndOnTheirTick) {
    std::vector<std::uint64_t> late;  // the ticks they were set after
    Group& g = display().newGroup();
    while (app->tickCount() < 6000) {
        const std::uint64_t start = app->tickCount();
        // 1000 ms is 60 ticks, and the 100 ms below are 6. start is captured by value because it
        // is gone when the callback runs.
        timers().after(1000, [&, start] {
            if (app->tickCount() != start + 60) late.push_back(start);
        });
        transitions().moveX(g, 10, 100, [&, start](DisplayObject&) {
            if (app->tickCount() != start + 6) late.push_back(start);
        });
        ticks(1);
    }
    // The last timer is set after tick 5999 and due on 6059; running to 6061 also catches one that
    // comes a tick late.
    ticks(61);
    // The message is evaluated only on failure, so front() is never called on an empty vector.
    EXPECT_TRUE(late.empty()) << late.size() << " late, the first set after tick " << late.front();
}

TEST_F(LoopTest, TimersDueOnOneTickFireByDueTimeThenCreation) {
    std::string order;
    ticks(3);  // due times count from now
    // All four fall within one tick of 16.67 ms, so only the sorting decides the order; the two of
    // 12 ms tie and keep the order they were made in.
    timers().after(12, [&] { order += "c"; });
    timers().after(5, [&] { order += "a"; });
    timers().after(12, [&] { order += "d"; });
    timers().after(10, [&] { order += "b"; });
    ticks(1);
    EXPECT_EQ(order, "abcd");
}

TEST_F(LoopTest, CancellingFromCallbacksIsHarmless) {
    int fired = 0;
    // Captured by reference, as both ids are assigned only after the first callback has been made.
    TimerId self = 0, later = 0;
    self = timers().after(0, [&] {
        ++fired;
        timers().cancel(self);   // its own, already fired
        timers().cancel(later);  // one due on this same tick
        timers().cancel(12345);  // unknown
    });
    later = timers().after(0, [&] { fired += 100; });
    ticks(2);
    // It would be 101 if the cancelled timer had still run.
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timers().isPending(self));
    EXPECT_FALSE(timers().isPending(later));
}

TEST_F(LoopTest, TimerMadeByACallbackWaitsForTheNextTick) {
    std::vector<std::uint64_t> fired;
    timers().after(0, [&] {
        fired.push_back(app->tickCount());
        // Already due when it is made; if it ran within the same tick, the result would be 1, 1.
        timers().after(0, [&] { fired.push_back(app->tickCount()); });
    });
    ticks(3);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(LoopTest, MoveXIsLinearAndCompletesOnceAtTheTarget) {
    Group& g = display().newGroup();
    g.setX(10);
    int completed = 0;
    TransitionId id = transitions().moveX(g, 110, 1000, [&](DisplayObject& o) {
        ++completed;
        EXPECT_EQ(&o, &g);
        EXPECT_DOUBLE_EQ(o.x(), 110);
    });
    ticks(30);  // 500 ms
    // Half of the 1000 ms has gone, so x is 10 + (110 - 10) / 2 = 60.
    EXPECT_DOUBLE_EQ(g.x(), 60);
    EXPECT_TRUE(transitions().isRunning(id));
    ticks(30);
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(g.x(), 110);
    EXPECT_FALSE(transitions().isRunning(id));
    ticks(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(LoopTest, CancelledTransitionStopsWithoutItsCallback) {
    Group& g = display().newGroup();
    bool completed = false;
    TransitionId id = transitions().moveX(g, 100, 1000, [&](DisplayObject&) { completed = true; });
    ticks(6);  // 100 ms
    transitions().cancel(id);
    // Cancelling an id a second time must do no harm.
    transitions().cancel(id);
    ticks(120);
    EXPECT_FALSE(completed);
    // x stays where the sixth tick left it: a tenth of the way from 0 to 100.
    EXPECT_DOUBLE_EQ(g.x(), 10);
}

TEST_F(LoopTest, TransitionOfARemovedObjectEndsSilently) {
    Group& parent = display().newGroup();
    Group& child = display().newGroup(&parent);
    bool completed = false;
    TransitionId id = transitions().moveX(child, 100, 100, [&](DisplayObject&) { completed = true; });
    ticks(1);
    parent.removeSelf();  // takes the child with it
    // Asked before another tick runs, so the removal alone must be enough to end it.
    EXPECT_FALSE(transitions().isRunning(id));
    ticks(20);
    EXPECT_FALSE(completed);
}

TEST_F(LoopTest, CompletionCallbackMayRemoveItsObject) {
    Group& g = display().newGroup();
    // 50 ms is 3 ticks, so the other 7 run with the object already removed.
    transitions().moveX(g, 50, 50, [](DisplayObject& o) { o.removeSelf(); });
    ticks(10);
    EXPECT_EQ(display().stage().numChildren(), 0u);
}

TEST_F(LoopTest, FrameListenersRunAfterTimersInOrderAndChangesWaitOrStop) {
    std::string log;
    // The first listener is made before this id is known, so it reads it by reference when it
    // runs.
    FrameListenerId second = 0;
    timers().after(0, [&] { log += "t"; });
    frames().add([&] {
        log += "1";
        if (app->tickCount() == 1) {
            frames().add([&] { log += "3"; });  // from the next tick
        }
        if (app->tickCount() == 2) frames().remove(second);  // not called again, even now
    });
    second = frames().add([&] { log += "2"; });
    ticks(3);
    // Tick 1 logs t12, as the listener added during it has to wait. On tick 2 the first listener
    // removes the second before its turn, which leaves 13, and tick 3 logs the same.
    EXPECT_EQ(log, "t12" "13" "13");
}

}  // namespace
}  // namespace engine::test
