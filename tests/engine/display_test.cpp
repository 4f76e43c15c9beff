// Bounds after rotation, reference points, groups, letterbox, "@2x" pictures, drawing order.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ads/panel.h"
#include "engine/display/display.h"
#include "engine/display/display_impl.h"
#include "engine/display/texture.h"
#include "engine/system/memory.h"
#include "engine/widgets/frame_animation.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

using DisplayTest = EngineTest;

// The reported size is the upright box round the turned rectangle, w * |cos| + h * |sin| wide,
// while contentWidth() keeps the unrotated width.
TEST_F(DisplayTest, SizeIsTheAxisAlignedBoundsAfterRotation) {
    struct Case {
        double w, h, rotation, expectW, expectH;
    };
    const double diagonal = 80 / std::sqrt(2.0);  // 70x10 at 135: (70 + 10) / sqrt 2
    // The angles go below 0 and past 360 on purpose: -90 and 450 are both quarter turns and must
    // swap the sides just as 90 does.
    const Case cases[] = {
        {80, 10, 0, 80, 10},     {80, 10, 90, 10, 80},  {80, 10, 180, 80, 10},
        {80, 10, 270, 10, 80},   {80, 10, -90, 10, 80}, {80, 10, 450, 10, 80},
        {70, 10, 135, diagonal, diagonal},
    };
    for (const Case& c : cases) {
        Image& image = display().newImage(nullptr, "red.png", c.w, c.h);
        image.setRotation(c.rotation);
        // The cosine of a quarter turn is not exactly 0 in floating point, so plain trigonometry
        // could leave a tiny remainder; these cases allow none. For -90 fmod gives a negative
        // zero, which still equals 0.
        if (std::fmod(c.rotation, 90) == 0) {  // quarter turns are exact
            EXPECT_EQ(image.width(), c.expectW) << c.rotation;
            EXPECT_EQ(image.height(), c.expectH) << c.rotation;
        } else {
            EXPECT_NEAR(image.width(), c.expectW, 1e-9) << c.rotation;
            EXPECT_NEAR(image.height(), c.expectH, 1e-9) << c.rotation;
        }
        EXPECT_EQ(image.contentWidth(), c.w);
    }
    // Ties the formula to a figure worked out by hand: 80 / 1.41421 is about 56.57.
    EXPECT_NEAR(diagonal, 56.57, 0.005);
}

TEST_F(DisplayTest, GroupSizeIsTheUnionOfItsChildren) {
    Group& g = display().newGroup();
    // With no children there are no bounds to join, and the size must be 0.
    EXPECT_EQ(g.width(), 0);
    // A picture is placed by its centre, so this one covers x -10 to 10 and y -5 to 5.
    display().newImage(&g, "red.png", 20, 10).setPosition(0, 0);
    Image& turned = display().newImage(&g, "red.png", 40, 10);
    turned.setPosition(100, 0);
    turned.setRotation(90);  // spans x 95..105, y -20..20
    EXPECT_EQ(g.width(), 115);   // -10 .. 105
    EXPECT_EQ(g.height(), 40);
    // The group's own turn applies to the joined bounds, so 115 by 40 becomes 40 by 115.
    g.setRotation(90);
    EXPECT_EQ(g.width(), 40);
    EXPECT_EQ(g.height(), 115);
}

TEST_F(DisplayTest, ReferencePointKeepsTheObjectWhereItIs) {
    Image& image = display().newImage(nullptr, "red.png", 40, 20);
    image.setPosition(100, 100);
    // A 40x20 picture centred on 100,100 has its top-left corner at 80,90. Changing the reference
    // point changes which point x and y name, not where the picture lies.
    image.setReferencePoint(ReferencePoint::topLeft);
    EXPECT_EQ(image.x(), 80);
    EXPECT_EQ(image.y(), 90);
    EXPECT_EQ(image.contentCentreX(), 100);
    image.setRotation(90);  // about the top-left corner now
    // With y pointing down, a quarter turn takes an offset (dx, dy) to (-dy, dx). The centre lay
    // (20, 10) from the corner and now lies (-10, 20) from it, at 70,110.
    EXPECT_EQ(image.contentCentreX(), 80 - 10);
    EXPECT_EQ(image.contentCentreY(), 90 + 20);
    EXPECT_TRUE(image.contains(70, 110));
    // The old centre is outside now: the turned picture covers x 60 to 80 and y 90 to 130.
    EXPECT_FALSE(image.contains(100, 100));
}

TEST_F(DisplayTest, ChildrenFollowTheirGroup) {
    Group& g = display().newGroup();
    Image& image = display().newImage(&g, "red.png", 10, 10);
    image.setPosition(20, 0);
    g.setPosition(100, 50);
    g.setRotation(90);
    // The group's turn takes the child's offset (20, 0) to (0, 20), and the group's position is
    // added after that: 100 + 0 and 50 + 20.
    EXPECT_EQ(image.contentCentreX(), 100);
    EXPECT_EQ(image.contentCentreY(), 70);
    // The picture was never turned itself; this angle comes from its group.
    EXPECT_EQ(image.contentRotation(), 90);
}

TEST_F(DisplayTest, RemovingAGroupRemovesItsChildren) {
    Group& outer = display().newGroup();
    Group& inner = display().newGroup(&outer);
    display().newImage(&inner, "red.png", 10, 10).setId("deep");
    display().newImage(nullptr, "red.png", 10, 10).setId("kept");
    EXPECT_NE(display().stage().findById("deep"), nullptr);
    outer.removeSelf();
    // The picture sat two groups down, so removal has to reach past the direct children.
    EXPECT_EQ(display().stage().findById("deep"), nullptr);
    EXPECT_NE(display().stage().findById("kept"), nullptr);
    EXPECT_EQ(display().stage().numChildren(), 1u);
}

TEST_F(DisplayTest, InsertMovesAChildToTheTopOfItsNewGroup) {
    Group& a = display().newGroup();
    Group& b = display().newGroup();
    Image& image = display().newImage(&a, "red.png", 10, 10);
    display().newImage(&b, "red.png", 10, 10);
    b.insert(image);
    EXPECT_EQ(a.numChildren(), 0u);
    // Children are counted from 0 in drawing order, so index 1 is the upper of the two.
    EXPECT_EQ(&b.child(1), &image);
    EXPECT_EQ(image.parent(), &b);
    b.insert(b);  // into itself: nothing
    // A group that became its own child would drop out of the stage's tree, so its parent must
    // still be the stage.
    EXPECT_EQ(b.parent(), &display().stage());
}

TEST_F(DisplayTest, LetterboxScaleAndScreenOrigin) {
    struct Case {
        int w, h;
        double scale, originX, originY;
    };
    // The scale is the smaller of w / 320 and h / 480. The space left over is split evenly, and
    // the origin is that half in content units, negated. For 768x1024 the scale is 2.1333, the
    // content is 682.67 wide, and 42.67 spare pixels a side are 20 units.
    const Case cases[] = {
        {320, 480, 1, 0, 0},    {640, 960, 2, 0, 0},     {800, 480, 1, -240, 0},
        {320, 600, 1, 0, -60},  {768, 1024, 1024 / 480.0, -20, 0},
        {1080, 1920, 3.375, 0, -(1920 - 1620) / 2.0 / 3.375},
    };
    for (const Case& c : cases) {
        makeApp(c.w, c.h);
        // Fetched after makeApp(), so that it is the display of the window just made.
        Display& d = display();
        EXPECT_EQ(d.windowWidth(), c.w);
        EXPECT_DOUBLE_EQ(d.contentScale(), c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(d.screenOriginX(), c.originX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(d.screenOriginY(), c.originY) << c.w << "x" << c.h;
        // The content's corners land on the letterboxed window.
        EXPECT_DOUBLE_EQ(d.toContentX(c.w / 2.0), 160);
        // Equal bands on both sides put the middle of the window on the middle of the 320x480
        // content at each scale.
        EXPECT_DOUBLE_EQ(d.toContentY(c.h / 2.0), 240);
    }
}

TEST_F(DisplayTest, DoubleSizePictureFromAScaleOf1Point8WhenItExists) {
    struct Case {
        int w, h;
        const char* file;
        bool expectRetina;
    };
    // 576 / 320 and 864 / 480 are both 1.8, so the limit itself must already pick the double,
    // while one pixel less each way must not. only1x.png has no double and falls back to the
    // single picture even at scale 2.
    const Case cases[] = {
        {320, 480, "pic.png", false},   {575, 863, "pic.png", false},  // scale 1.797
        {576, 864, "pic.png", true},    {640, 960, "pic.png", true},
        {640, 960, "only1x.png", false},
    };
    for (const Case& c : cases) {
        makeApp(c.w, c.h);
        Image& image = display().newImage(nullptr, c.file);  // at the picture's own size
        std::shared_ptr<Texture> texture = display().texture(c.file);
        EXPECT_EQ(texture->path().filename().string().find("@2x") != std::string::npos, c.expectRetina)
            << c.file << " at " << c.w << "x" << c.h;
        EXPECT_EQ(texture->pixelWidth(), c.expectRetina ? 20 : 10);
        // The picture's own size is counted in 1x units, so a layout does not depend on the file
        // chosen: the double's 20 pixels are still 10 units.
        EXPECT_EQ(image.contentWidth(), 10);
        EXPECT_EQ(image.contentHeight(), 20);
        // The object keeps the name it was asked for, without the "@2x".
        EXPECT_EQ(image.file(), c.file);
    }
}

// The window decodes its first picture while the renderer is made; what it then draws is the
// same picture, and a failure is the same single line.
TEST_F(DisplayTest, APrefetchedPictureIsDrawnFromItsEarlyDecodeAndAMissingOneIsReportedOnce) {
    // Only a decode that ran ahead has read the picture when another one takes its name.
    const std::filesystem::path early = dir / "assets/early.png";
    // This picture is 30 wide and the one that later takes its name is 4, so the width at the end
    // tells which of them was decoded.
    writePicture(early, 30, 50, blue);
    writePicture(dir / "late.png", 4, 4, red);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch has to be in place before the prefetch, or a quick decode could close the file
    // unseen. This event comes when a file opened only for reading is closed, so it marks the end
    // of a read, not of a write.
    ASSERT_GE(::inotify_add_watch(watch, early.c_str(), IN_CLOSE_NOWRITE), 0);
    display().impl().prefetch("early.png");
    pollfd read{watch, POLLIN, 0};
    // poll() returns 1 as soon as the event arrives and 0 after ten seconds without one, so a
    // prefetch that never reads fails here instead of hanging.
    ASSERT_EQ(::poll(&read, 1, 10000), 1) << "nothing read the picture ahead";
    ::close(watch);
    std::filesystem::rename(dir / "late.png", early);
    EXPECT_EQ(display().texture("early.png")->pixelWidth(), 30u);

    for (int width : {320, 640}) {  // 1x, then "@2x": the same choice of file as a direct load
        makeApp(width, width * 3 / 2);
        // The width from a plain load is the yardstick for the prefetched one at the same scale.
        const std::size_t direct = display().texture("pic.png")->pixelWidth();
        display().stage().removeAll();
        display().impl().prefetch("pic.png");
        // A repeated request for the same name must not change what is drawn later.
        display().impl().prefetch("pic.png");
        display().impl().prefetch("red.png");  // never drawn: freed with the display
        EXPECT_EQ(display().texture("pic.png")->pixelWidth(), direct) << width;
    }
    ::testing::internal::CaptureStderr();
    // The failed early decode and the two later uses must share one line of stderr between them;
    // the newlines are counted below.
    display().impl().prefetch("nothere.png");
    display().newImage(nullptr, "nothere.png", 10, 10);
    display().newImage(nullptr, "nothere.png", 10, 10);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(DisplayTest, TextureMemoryCountsEachLoadedPictureOnceUntilReleased) {
    EXPECT_EQ(textureMemoryBytes(), 0u);
    Image& a = display().newImage(nullptr, "pic.png", 50, 50);
    display().newImage(nullptr, "pic.png", 5, 5);
    // Both objects share one texture, and what counts is its pixels, not the sizes drawn: 10 * 20
    // pixels at 4 bytes are 800.
    EXPECT_EQ(textureMemoryBytes(), 10u * 20 * 4);
    display().newImage(nullptr, "red.png");
    // The second file adds 8 * 8 * 4 = 256 bytes, 1056 in all.
    EXPECT_EQ(textureMemoryBytes(), 10u * 20 * 4 + 8 * 8 * 4);
    a.removeSelf();
    display().stage().removeAll();
    // pic.png had two users, removed one after the other. Its bytes must come off once: taking
    // them off for each user, or for neither, would miss 0.
    EXPECT_EQ(textureMemoryBytes(), 0u);
}

TEST_F(DisplayTest, MissingPictureIsReportedOnceAndDrawnAsABox) {
    ::testing::internal::CaptureStderr();
    Image& first = display().newImage(nullptr, "nothere.png", 40, 30);
    // Another size but the same name: the report goes by file, so this must add no second line.
    display().newImage(nullptr, "nothere.png", 10, 10);
    first.setPosition(160, 240);
    const std::filesystem::path png = dir / "frame.png";
    // Drawing the frame falls inside the captured stretch, so a report repeated at drawing time
    // would be counted too.
    ASSERT_TRUE(app->saveFrame(png));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothere.png"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(first.width(), 40);
    // The box is 40x30 round 160,240, so it starts at 140,225. Only its outline is drawn, as the
    // next check shows.
    EXPECT_NE(pixelAt(png, 140, 225), black);  // the box's top-left corner
    EXPECT_EQ(pixelAt(png, 160, 240), black);  // empty inside
}

TEST_F(DisplayTest, DrawsInInsertionOrderInsideTheLetterbox) {
    makeApp(400, 480);  // scale 1, bands of 40 at the sides
    Image& under = display().newImage(nullptr, "red.png", 100, 100);
    under.setPosition(160, 240);
    display().newImage(nullptr, "blue.png", 20, 20).setPosition(160, 240);
    const std::filesystem::path png = dir / "frame.png";
    ASSERT_TRUE(app->saveFrame(png));
    // A window x is the content x plus the left band of 40.
    EXPECT_EQ(pixelAt(png, 40 + 160, 240), blue);
    // Red covers x 110 to 210 and blue only 150 to 170, so at 120 red shows alone.
    EXPECT_EQ(pixelAt(png, 40 + 120, 240), red);
    EXPECT_EQ(pixelAt(png, 10, 10), black);
    // A picture reaches into the band: nothing clips it to the content.
    under.setX(0);
    ASSERT_TRUE(app->saveFrame(png));
    // Centred on x 0, the picture covers content -50 to 50, which is window -10 to 90, so it
    // reaches pixel 5 in the left band.
    EXPECT_EQ(pixelAt(png, 5, 240), red);
    under.setVisible(false);
    ASSERT_TRUE(app->saveFrame(png));
    // With the picture hidden the same pixel is black again, so the red above came from the
    // picture.
    EXPECT_EQ(pixelAt(png, 5, 240), black);
}

TEST_F(DisplayTest, FilledRectangleLandsInsideTheLetterbox) {
    makeApp(640, 1000);  // scale 2, bands of 20 above and below
    // The stage takes ownership of the panel; the reference is only for placing it.
    ads::Panel& panel = display().stage().adopt(std::make_unique<ads::Panel>(10, 10, Color{255, 0, 0, 255}));
    panel.setPosition(5, 5);
    const std::filesystem::path png = dir / "frame.png";
    ASSERT_TRUE(app->saveFrame(png));
    // The panel covers content 0 to 10 both ways. Doubled, and moved down by the band, that is
    // window x 0 to 20 and y 20 to 40, so the two red probes lie near opposite corners and 21,30
    // just past the right edge.
    EXPECT_EQ(pixelAt(png, 1, 21), red);
    EXPECT_EQ(pixelAt(png, 18, 38), red);
    EXPECT_EQ(pixelAt(png, 10, 10), black);  // the band above
    EXPECT_EQ(pixelAt(png, 21, 30), black);
}

TEST_F(DisplayTest, DoubleScaleFrameDrawsTheDoubleSizePicture) {
    makeApp(640, 960);
    display().newImage(nullptr, "pic.png", 10, 20).setPosition(160, 240);
    const std::filesystem::path png = dir / "frame.png";
    ASSERT_TRUE(app->saveFrame(png));
    EXPECT_EQ(pixelAt(png, 320, 480), blue);  // pic@2x.png is the blue one
    // Ten units at scale 2 are 20 pixels, x 310 to 330, so 332 is clear. Had the double's 20
    // pixels been taken as units, the picture would reach 340 and colour this one.
    EXPECT_EQ(pixelAt(png, 320 + 12, 480), black);
}

TEST_F(DisplayTest, TextTakesTheSizeOfItsRenderedLine) {
    Text& text = display().newText(nullptr, "Level 12", "ArmorPiercing", 20);
    double w = text.contentWidth();
    // The exact size depends on how the font is rendered, so only loose lower bounds, and growth
    // with a longer text, are checked.
    EXPECT_GT(w, 40);
    EXPECT_GT(text.contentHeight(), 15);
    text.setText("Level 12 and more");
    EXPECT_GT(text.contentWidth(), w);
    text.setEmboss(true);
    text.setColor({10, 200, 10, 255});
    text.setPosition(160, 240);
    // Embossed and coloured text must draw without failing; its pixels are not compared.
    EXPECT_TRUE(app->saveFrame(dir / "frame.png"));
}

TEST_F(DisplayTest, AFontWithNoFileIsReportedOnceAndTheEnginesFontServes) {
    ::testing::internal::CaptureStderr();
    Text& named = display().newText(nullptr, "Level 12", "NoSuchFont", 20);
    display().newText(nullptr, "again", "NoSuchFont", 20);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchFont"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    Text& unnamed = display().newText(nullptr, "Level 12", "", 20);
    // The same text at the same size measuring the same both ways is the sign that both ended up
    // with the same font.
    EXPECT_EQ(named.contentWidth(), unnamed.contentWidth());
    EXPECT_EQ(named.contentHeight(), unnamed.contentHeight());
}

TEST_F(DisplayTest, FindVisibleByIdSkipsHiddenObjectsAndPrefersTheTopMost) {
    Group& hidden = display().newGroup();
    display().newImage(&hidden, "red.png", 10, 10).setId("PlayButton");
    hidden.setVisible(false);
    // The picture itself is still visible and only its group is hidden, so the search has to take
    // the parents into account.
    EXPECT_EQ(display().findVisibleById("PlayButton"), nullptr);
    Image& lower = display().newImage(nullptr, "red.png", 10, 10);
    lower.setId("PlayButton");
    Image& upper = display().newImage(nullptr, "red.png", 10, 10);
    upper.setId("PlayButton");
    // Both visible pictures match; the one made later is drawn above and wins.
    EXPECT_EQ(display().findVisibleById("PlayButton"), &upper);
}


// The window draws a frame only when something drawn changed: each change below must count,
// and a tick that changes nothing must not.
TEST_F(DisplayTest, AFrameIsDrawnOnlyWhenSomethingDrawnChanged) {
    Display& d = app->display();
    Group& group = d.newGroup();
    Image& picture = d.newImage(&group, "red.png", 40, 40);
    Image* other = &d.newImage(&group, "blue.png", 20, 20);
    Text& label = d.newText(&group, "Play", "ArmorPiercing", 16);
    FrameAnimation& frames = FrameAnimation::create(&group, {"red.png", "blue.png"}, 30, 30);
    // The order matters. "shown" changes something only because "hidden" came before it, and
    // "raised" only because other children lie above the picture. After "removed", `other` must
    // not be used again.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"moved", [&] { picture.setX(picture.x() + 0.5); }},
        {"turned", [&] { picture.rotate(10); }},
        {"group moved", [&] { group.setY(3); }},
        {"hidden", [&] { picture.setVisible(false); }},
        {"shown", [&] { picture.setVisible(true); }},
        {"added", [&] { d.newImage(&group, "red.png", 5, 5); }},
        {"removed", [&] { other->removeSelf(); }},
        {"re-texted", [&] { label.setText("Menu"); }},
        {"re-coloured", [&] { label.setColor({10, 20, 30, 255}); }},
        {"re-framed", [&] { frames.showFrame(2); }},
        {"raised", [&] { group.insert(picture); }},
        {"letterbox", [&] { d.setWindowSize(400, 600); }},
    };
    // render() tells whether it drew. This first call also uses up the changes made by the set-up,
    // so that the loop starts with nothing pending.
    EXPECT_TRUE(app->render(false)) << "the first frame";
    for (const auto& [what, change] : changes) {
        app->tick();
        // The previous change was drawn at the end of the last round, so a true here would mean
        // that the tick alone, or a change that was not used up, caused a frame.
        EXPECT_FALSE(app->render(false)) << "nothing changed before: " << what;
        change();
        EXPECT_TRUE(app->render(false)) << what;
    }
    // Setting a value that is already held must not count as a change; the label has said "Menu"
    // since the "re-texted" step.
    label.setText("Menu");  // the same text again
    picture.setX(picture.x());
    EXPECT_FALSE(app->render(false));
    EXPECT_TRUE(app->render(true)) << "forced, as after an expose";
}

}  // namespace
}  // namespace engine::test
