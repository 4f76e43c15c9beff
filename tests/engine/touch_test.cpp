// Touches go to the top-most visible, active object with a listener, which keeps the focus
// until the touch ends, or is cancelled when that object is hidden or deactivated.
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/touch/touch.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

class TouchTest : public EngineTest {
protected:
    // A 40x40 square at (x, y) that logs "<name>:<phase>" for each touch it gets.
    Image& square(const std::string& name, double x, double y, Group* parent = nullptr) {
        Image& image = display().newImage(parent, "red.png", 40, 40);
        image.setPosition(x, y);
        image.setTouchListener([this, name](const TouchEvent& e) {
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + ":" + phases[static_cast<int>(e.phase)]);
            return true;
        });
        return image;
    }
    // A 40x40 square at (x, y) that keeps every touch it gets in `got`.
    Image& recording(double x, double y) {
        Image& image = display().newImage(nullptr, "red.png", 40, 40);
        image.setPosition(x, y);
        image.setTouchListener([this](const TouchEvent& e) {
            got.push_back(e);
            return true;
        });
        return image;
    }
    void send(TouchPhase phase, double x, double y, std::int64_t finger = 0) {
        touch().queue(phase, x, y, finger);
    }
    std::vector<std::string> log;
    std::vector<TouchEvent> got;
};

TEST_F(TouchTest, TopMostVisibleActiveObjectTakesTheTouch) {
    struct Case {
        const char* name;
        bool hideTop, deactivateTop, hideTopGroup;
        const char* expected;
    };
    const Case cases[] = {
        {"top-most wins", false, false, false, "top:began"},
        {"hidden takes none", true, false, false, "bottom:began"},
        {"inactive takes none", false, true, false, "bottom:began"},
        {"hidden group hides its children", false, false, true, "bottom:began"},
    };
    for (const Case& c : cases) {
        makeApp(0, 0);
        log.clear();
        square("bottom", 100, 100);
        Group& group = display().newGroup();
        Image& top = square("top", 110, 110, &group);
        display().newImage(nullptr, "blue.png", 10, 10).setPosition(100, 100);  // no listener: no cover
        top.setVisible(!c.hideTop);
        top.setActive(!c.deactivateTop);
        group.setVisible(!c.hideTopGroup);
        send(TouchPhase::began, 100, 100);
        app->tick();
        EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(TouchTest, InactiveGroupDeactivatesItsChildren) {
    Group& group = display().newGroup();
    square("inner", 100, 100, &group);
    group.setActive(false);
    send(TouchPhase::began, 100, 100);
    app->tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, RotatedBoundsDecideTheHit) {
    Image& bar = square("bar", 100, 100);
    bar.setRotation(45);  // the square's corners now lie on the axes, 28.3 from the centre
    send(TouchPhase::began, 100 + 17, 100 - 17);  // inside the unrotated square, outside the turned one
    send(TouchPhase::ended, 117, 83);
    send(TouchPhase::began, 100 + 27, 100);
    app->tick();
    EXPECT_EQ(log, std::vector<std::string>{"bar:began"});
}

TEST_F(TouchTest, FocusStaysWithTheObjectThatTookTheBegan) {
    square("a", 50, 100);
    square("b", 250, 100);
    send(TouchPhase::began, 50, 100);
    send(TouchPhase::moved, 250, 100);
    send(TouchPhase::ended, 250, 100);
    send(TouchPhase::moved, 50, 100);  // after the end: no one
    app->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
}

TEST_F(TouchTest, EventsCarryWhereTheTouchBegan) {
    Image& a = recording(50, 100);
    send(TouchPhase::began, 45, 95, 3);
    send(TouchPhase::moved, 200, 300, 3);
    app->tick();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].x, 200);
    EXPECT_EQ(got[1].xStart, 45);
    EXPECT_EQ(got[1].yStart, 95);
    EXPECT_EQ(got[1].finger, 3);
    EXPECT_EQ(got[1].target, &a);
}

TEST_F(TouchTest, RemovedObjectGetsNothingMore) {
    Image& a = square("a", 50, 100);
    square("under", 50, 100);  // on top; removes itself on began
    Image& under = static_cast<Image&>(display().stage().child(1));
    under.setTouchListener([&](const TouchEvent& e) {
        log.push_back("under");
        if (e.phase == TouchPhase::began) e.target->removeSelf();
        return true;
    });
    send(TouchPhase::began, 50, 100);
    send(TouchPhase::moved, 60, 100);
    send(TouchPhase::ended, 60, 100);
    app->tick();
    EXPECT_EQ(log, std::vector<std::string>{"under"});
    // The next touch finds the one below.
    send(TouchPhase::began, 50, 100);
    app->tick();
    EXPECT_EQ(log.back(), "a:began");
    a.removeSelf();
    send(TouchPhase::ended, 50, 100);
    app->tick();
    EXPECT_EQ(log.size(), 2u);
}

struct LostCase {
    const char* name;
    void (*change)(Image& held, Group& group);
};

TEST_F(TouchTest, AHeldObjectHiddenOrDeactivatedIsCancelledAndGetsNothingMore) {
    const LostCase cases[] = {
        {"hidden", [](Image& held, Group&) { held.setVisible(false); }},
        {"deactivated", [](Image& held, Group&) { held.setActive(false); }},
        {"its group hidden", [](Image&, Group& group) { group.setVisible(false); }},
        {"its group deactivated", [](Image&, Group& group) { group.setActive(false); }},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeApp(0, 0);
        log.clear();
        Group& group = display().newGroup();
        Image& held = square("a", 50, 100, &group);
        send(TouchPhase::began, 50, 100);
        app->tick();
        c.change(held, group);
        app->tick();  // no event of that finger: the cancel comes all the same
        EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled"}));
        // Shown and active again, it gets nothing more of that touch.
        held.setVisible(true);
        held.setActive(true);
        group.setVisible(true);
        group.setActive(true);
        send(TouchPhase::moved, 60, 100);
        send(TouchPhase::ended, 60, 100);
        app->tick();
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(TouchTest, AHandlerThatHidesAnotherHeldObjectCancelsItsTouch) {
    Image& a = square("a", 50, 100);
    Image& b = square("b", 250, 100);
    a.setTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::moved) b.setVisible(false);
        return true;
    });
    send(TouchPhase::began, 250, 100, 2);
    send(TouchPhase::began, 50, 100, 1);
    send(TouchPhase::moved, 60, 100, 1);
    send(TouchPhase::ended, 250, 100, 2);  // after the hide, in the same tick
    app->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:cancelled"}));
}

TEST_F(TouchTest, ACancelMayRemoveTheNextObjectDueForOne) {
    Group& group = display().newGroup();
    Image& a = square("a", 50, 100, &group);
    Image* b = &square("b", 250, 100, &group);
    a.setTouchListener([&](const TouchEvent& e) {
        log.push_back("a");
        if (e.phase == TouchPhase::cancelled && b) std::exchange(b, nullptr)->removeSelf();
        return true;
    });
    send(TouchPhase::began, 50, 100, 1);
    send(TouchPhase::began, 250, 100, 2);
    app->tick();
    group.setVisible(false);
    app->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b:began", "a"}));
}

TEST_F(TouchTest, AFingerThatComesDownAgainCancelsItsEarlierTouch) {
    square("a", 50, 100);
    square("b", 250, 100);
    send(TouchPhase::began, 50, 100);
    send(TouchPhase::began, 250, 100);  // its "ended" was lost
    send(TouchPhase::ended, 250, 100);
    send(TouchPhase::began, 50, 100);
    send(TouchPhase::began, 0, 0);  // on nothing: the earlier one still ends
    app->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled", "b:began", "b:ended",
                                             "a:began", "a:cancelled"}));
}

// Not where the finger came down again: that point belongs to the new touch.
TEST_F(TouchTest, ACancelCarriesWhereTheFingerWasLast) {
    recording(50, 100);
    send(TouchPhase::began, 45, 95);
    send(TouchPhase::moved, 60, 110);
    send(TouchPhase::began, 250, 300);  // its "ended" was lost
    app->tick();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].phase, TouchPhase::cancelled);
    EXPECT_EQ(got[2].x, 60);
    EXPECT_EQ(got[2].y, 110);
    EXPECT_EQ(got[2].xStart, 45);
    EXPECT_EQ(got[2].yStart, 95);
}

TEST_F(TouchTest, FingersAreTrackedApart) {
    square("a", 50, 100);
    square("b", 250, 100);
    send(TouchPhase::began, 50, 100, 1);
    send(TouchPhase::began, 250, 100, 2);
    send(TouchPhase::ended, 0, 0, 1);
    send(TouchPhase::ended, 0, 0, 2);
    app->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "a:ended", "b:ended"}));
}

}  // namespace
}  // namespace engine::test
