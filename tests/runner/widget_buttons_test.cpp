// The two button widgets and the frame animation, driven by queued touches in a headless App.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text.h"
#include "engine/touch/touch.h"
#include "engine/widgets/frame_animation.h"
#include "engine/widgets/image_button.h"
#include "engine/widgets/widget_button.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

using P = TouchPhase;

// Puts buttons and a frame animation into the fixture's App, plays touches at them and checks the
// events sent or the pixels drawn. Each test makes its widgets through the helpers or create, then
// play queues one touch and runs one tick at a time. The button handlers append to a log kept in
// the fixture, which the test compares with the expected list. Loops over cases clear that log and
// remove their widgets, so that one case can't take the touches of the next.
struct Touch1 {
    P phase;
    double x, y;
};

class WidgetTest : public EngineTest {
protected:
    // Each touch in its own tick, as a finger would give them.
    void play(const std::vector<Touch1>& touches) {
        // The tick comes inside the loop, so a press, move and lift are handled in separate ticks
        // and a check after play sees the result of the last one.
        for (const Touch1& t : touches) {
            app->touch().queue(t.phase, t.x, t.y);
            app->tick();
        }
    }

    // An ImageButton at (cx, cy), 40 x 40, that logs "<id> press" / "<id> release".
    ImageButton& imageButton(const std::string& id, double cx, double cy) {
        // The reference is good only until the button is removed; the fixture keeps no hold on it.
        ImageButton& b = ImageButton::create(
            nullptr, {.id = id, .defaultFile = "red.png", .overFile = "blue.png", .width = 40, .height = 40,
                      .label = id, .onEvent = [this](const ImageButtonEvent& e) {
                          // The id is read from the event's target, so stacked buttons can share
                          // one log and still be told apart.
                          log.push_back(e.target.id() +
                                        (e.phase == ImageButtonPhase::press ? " press" : " release"));
                          return true;
                      }});
        // The position is the centre: at (160, 240) a 40 x 40 button covers 140..180 x 220..260.
        b.setPosition(cx, cy);
        return b;
    }

    // A WidgetButton of 50 x 30 with its top-left corner at (left, top).
    WidgetButton& widgetButton(const std::string& id, double left, double top) {
        // Placed by its corner, though x and y then report the centre.
        return WidgetButton::create(
            nullptr, {.id = id, .defaultFile = "red.png", .overFile = "blue.png", .width = 50, .height = 30,
                      .left = left, .top = top, .label = "Play", .onEvent = [this](const WidgetButtonEvent& e) {
                          static const char* names[] = {"began", "moved", "ended", "cancelled"};
                          // The phase's number is used as an index, so the names must stay in the
                          // enum's order, counting from 0. A phase added to the enum needs a name
                          // here, or the read runs past the array.
                          log.push_back(e.target.id() + " " + names[static_cast<int>(e.phase)]);
                          return true;
                      }});
    }

    // Written by the handlers, which capture the fixture through this.
    std::vector<std::string> log;
};

// A finger's touches, one a tick, and the events the button sends for them.
struct TouchCase {
    const char* name;
    std::vector<Touch1> touches;
    std::vector<std::string> events;
};

// Only where the touch begins and ends matters: a finger may leave and come back, but one that
// slides on from outside gets no press. A cancelled touch or one lifted elsewhere sends nothing
// after the press, so a handler can't count on a release.
TEST_F(WidgetTest, ImageButtonReleasesOnlyWhenTheTouchEndsOverIt) {
    // The button covers 140..180 x 220..260.
    const TouchCase cases[] = {
        {"tap", {{P::began, 160, 240}, {P::ended, 161, 241}}, {"b press", "b release"}},
        {"end off it", {{P::began, 160, 240}, {P::ended, 200, 240}}, {"b press"}},
        {"off and back", {{P::began, 145, 225}, {P::moved, 300, 400}, {P::moved, 175, 255}, {P::ended, 175, 255}},
         {"b press", "b release"}},
        {"begin off it", {{P::began, 100, 240}, {P::moved, 160, 240}, {P::ended, 160, 240}}, {}},
        {"cancelled", {{P::began, 160, 240}, {P::cancelled, 160, 240}}, {"b press"}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageButton& b = imageButton("b", 160, 240);
        log.clear();
        play(c.touches);
        EXPECT_EQ(log, c.events);
        // Left in place, this button would lie under the next case's at the same spot.
        b.removeSelf();
    }
}

TEST_F(WidgetTest, ImageButtonShowsThePressedPictureWhileHeld) {
    imageButton("b", 160, 240);
    // Saves a fresh frame over the same file at each call and reads one pixel, 5 in from the left
    // and top edges.
    auto centre = [&] {
        EXPECT_TRUE(app->saveFrame(dir / "frame.png"));
        return pixelAt(dir / "frame.png", 145, 225);  // inside the picture, clear of the label
    };
    EXPECT_EQ(centre(), red);
    play({{P::began, 160, 240}});
    EXPECT_EQ(centre(), blue);
    // Held but off the button, the touch shows the unpressed picture again.
    play({{P::moved, 300, 300}});
    EXPECT_EQ(centre(), red);
    play({{P::moved, 160, 240}, {P::ended, 160, 240}});
    EXPECT_EQ(centre(), red);
}

struct StackCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*change)(ImageButton& top);
    std::vector<std::string> events;
};

TEST_F(WidgetTest, TheTopMostVisibleActiveButtonTakesTheTouch) {
    const StackCase cases[] = {
        {"both shown", [](ImageButton&) {}, {"top press", "top release"}},
        {"top inactive", [](ImageButton& t) { t.setActive(false); }, {"under press", "under release"}},
        {"top hidden", [](ImageButton& t) { t.setVisible(false); }, {"under press", "under release"}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageButton& under = imageButton("under", 160, 240);
        // Made second, so it lies above the first. It covers 150..190 and the first 140..180; the
        // touch at 165 is on both.
        ImageButton& top = imageButton("top", 170, 240);  // overlaps 150..180
        c.change(top);
        log.clear();
        play({{P::began, 165, 240}, {P::ended, 165, 240}});
        EXPECT_EQ(log, c.events);
        top.removeSelf();
        under.removeSelf();
    }
}

TEST_F(WidgetTest, ImageButtonMadeInactiveWhileHeldSendsNoRelease) {
    ImageButton& b = imageButton("b", 160, 240);
    play({{P::began, 160, 240}});
    // The touch is still down here. The lift that follows is over the button, so only its being
    // inactive can hold back the release.
    b.setActive(false);
    play({{P::ended, 160, 240}});
    EXPECT_EQ(log, std::vector<std::string>{"b press"});
}

TEST_F(WidgetTest, AButtonMayRemoveItselfFromItsOwnHandler) {
    int releases = 0;
    // What a scene change does from a release: the button and its handler are destroyed.
    auto removeOnRelease = [&releases](const ImageButtonEvent& e) {
        if (e.phase == ImageButtonPhase::release) {
            ++releases;
            // Nothing captured and nothing of e may be used after this: the count is raised before
            // it, and only a constant is returned.
            e.target.removeSelf();
        }
        return true;
    };
    ImageButton::create(nullptr, {.defaultFile = "red.png", .overFile = "blue.png", .width = 40, .height = 40,
                                  .onEvent = removeOnRelease})
        .setPosition(160, 240);
    // The second tap is at the same place, where a button that outlived its removal would count
    // another release.
    play({{P::began, 160, 240}, {P::ended, 160, 240}, {P::began, 160, 240}, {P::ended, 160, 240}});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(app->display().stage().numChildren(), 0u);
}

// Here a lift outside is reported as cancelled, where an ImageButton sends nothing. The slide runs
// from near one corner to near the other and stays inside; 9 and 1 are one unit off the left and
// top edges.
TEST_F(WidgetTest, WidgetButtonSendsEndedOnlyOverIt) {
    // Made at left 10, top 2: covers 10..60 x 2..32.
    const TouchCase cases[] = {
        {"tap", {{P::began, 35, 17}, {P::ended, 35, 17}}, {"w began", "w ended"}},
        {"slide and lift over", {{P::began, 12, 4}, {P::moved, 58, 30}, {P::ended, 58, 30}},
         {"w began", "w moved", "w ended"}},
        {"lift outside", {{P::began, 35, 17}, {P::moved, 35, 100}, {P::ended, 35, 100}},
         {"w began", "w moved", "w cancelled"}},
        {"left of its edge", {{P::began, 9, 17}, {P::ended, 9, 17}}, {}},
        {"above its edge", {{P::began, 35, 1}, {P::ended, 35, 1}}, {}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetButton& w = widgetButton("w", 10, 2);
        // The centre from the corner and size: 10 + 50 / 2 = 35 and, below, 2 + 30 / 2 = 17.
        EXPECT_EQ(w.x(), 35);
        EXPECT_EQ(w.y(), 17);
        log.clear();
        play(c.touches);
        EXPECT_EQ(log, c.events);
        w.removeSelf();
    }
}

TEST_F(WidgetTest, DisabledWidgetButtonLetsTheTouchThroughAndCancelsOneHeld) {
    WidgetButton& under = widgetButton("under", 10, 2);
    // Exactly over the other, so the log's id alone shows which of the two took the touch.
    WidgetButton& top = widgetButton("top", 10, 2);
    top.setEnabled(false);
    play({{P::began, 35, 17}, {P::ended, 35, 17}});
    EXPECT_EQ(log, (std::vector<std::string>{"under began", "under ended"}));

    log.clear();
    top.setEnabled(true);
    play({{P::began, 35, 17}, {P::ended, 35, 17}});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));

    // Disabled while held: the touch is cancelled, and its end does nothing.
    log.clear();
    play({{P::began, 35, 17}});
    // Unlike setActive(false) on a held ImageButton, which ends the touch in silence, this leads
    // to a cancelled event.
    top.setEnabled(false);
    play({{P::ended, 35, 17}});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top cancelled"}));
    (void)under;
}

TEST_F(WidgetTest, WidgetButtonLabelTurnsBlackWhilePressed) {
    WidgetButton& w = widgetButton("w", 10, 2);
    Text* label = nullptr;
    // The label has no accessor used here, so it is looked for among the button's direct children
    // by type; with several Texts the last would win.
    for (std::size_t i = 0; i < w.numChildren(); ++i)
        if (auto* t = dynamic_cast<Text*>(&w.child(i))) label = t;
    ASSERT_NE(label, nullptr);
    // Reads the colour anew at each call and leaves out any alpha.
    auto rgb = [&] { return Rgb{label->color().r, label->color().g, label->color().b}; };
    EXPECT_EQ(rgb(), (Rgb{255, 255, 255}));
    play({{P::began, 35, 17}});
    EXPECT_EQ(rgb(), (Rgb{0, 0, 0}));
    play({{P::ended, 35, 17}});
    EXPECT_EQ(rgb(), (Rgb{255, 255, 255}));
}

TEST_F(WidgetTest, FrameAnimationDrawsTheFrameShown) {
    // The frames are 100 wide and 10 high. Centred on (160, 240) they cover 110..210, so the pixel
    // read at 115 is 5 in from the left edge.
    FrameAnimation& f = FrameAnimation::create(nullptr, {"red.png", "blue.png"}, 100, 10);
    f.setPosition(160, 240);
    auto drawn = [&] {
        EXPECT_TRUE(app->saveFrame(dir / "frame.png"));
        return pixelAt(dir / "frame.png", 115, 240);
    };
    // Frames count from 1, and the first is shown without a call to showFrame.
    EXPECT_EQ(f.frame(), 1);
    EXPECT_EQ(f.width(), 100);
    EXPECT_EQ(drawn(), red);
    f.showFrame(2);
    EXPECT_EQ(drawn(), blue);
    f.showFrame(3);  // not a frame: ignored
    EXPECT_EQ(f.frame(), 2);
    // Going back works as well as going forward, and the ignored 3 before it has left nothing
    // behind.
    f.showFrame(1);
    EXPECT_EQ(drawn(), red);
}

}  // namespace
}  // namespace engine::test
