/*
 * Runs one level from its layout to the end screen. newScene() makes the bodies in order, placing
 * each from live objects made before it, and starts a check that runs every frame. The check
 * compares the target's height with its rest heights on the goal platform and the ground; a match,
 * or leaving the screen sideways, sets `finished` and starts the timer that leads to endLevel().
 * Meanwhile collisions make pieces draggable, destroy those that hit the ground and light up the
 * target. clean() ends the timers, slides and frame check, which all reach back into the scene.
 */
#include "levels/scene/level_scene.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/ads/banner_ad.h"
#include "engine/audio/audio.h"
#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/physics/body_drag_handler.h"
#include "engine/physics/physics.h"
#include "engine/system/console.h"
#include "engine/system/random.h"
#include "engine/widgets/frame_animation.h"
#include "engine/widgets/widget_button.h"
#include "levels/placement.h"
#include "levels/scene/level_rules.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "shell/print_memory.h"
#include "shell/progress_file.h"

namespace levels {
namespace {

constexpr double cw = engine::Display::contentWidth;
constexpr double ch = engine::Display::contentHeight;

constexpr double slideMs = 100;     // every slide of a level button
constexpr double endDelayMs = 1000; // from a decision to the end screen
constexpr double flashMs = 10;      // lit frames and the spark stay this long
constexpr double slideTop = ch / 2; // top edge of the slide buttons

// The fixed parts' materials.
constexpr double fixedFriction = 0.5, fixedBounce = 0.3;

// Reads the object as it stands now, so the shared placement rules work on what was really built.
Placed placedOf(const engine::DisplayObject& object) {
    return {object.id(), object.x(), object.y(), object.width(), object.height()};
}

// Unset and 0 are different: an unset value leaves the choice to the engine, while a density of 0
// is passed on as 0.
std::optional<double> materialValue(const Material& m) {
    return m.set ? std::optional<double>(m.value) : std::nullopt;
}

engine::BodyParams pieceParams(const LayoutBody& entry) {
    engine::BodyParams params;
    params.type = entry.isStatic ? engine::BodyType::staticBody : engine::BodyType::dynamicBody;
    params.density = materialValue(entry.density);
    params.friction = materialValue(entry.friction);
    params.bounce = materialValue(entry.bounce);
    params.radius = materialValue(entry.radius);
    if (entry.shape) {
        for (const ShapeVertex& v : entry.shape->points()) params.shape.push_back({v.x, v.y});
    }
    return params;
}

engine::BodyParams fixedPartParams() {
    engine::BodyParams params;
    params.type = engine::BodyType::staticBody;
    params.friction = fixedFriction;
    params.bounce = fixedBounce;
    return params;
}

// The number as the read-outs write it: whole numbers without a point, others with the
// fraction they have, never in exponent form.
std::string plainNumber(double value) {
    // In fixed form the largest double has 309 digits and the smallest ones a little over 320
    // characters, so 512 is enough. to_chars writes no closing zero, hence the string is built up
    // to the end pointer.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// The x that puts the button's centre at `centreX` (its x may name another point of it).
double xForCentre(const engine::WidgetButton& button, double centreX) {
    // If x names the left edge of a button 50 wide, the difference is -25, and a centre of 160
    // needs an x of 135.
    return centreX + (button.x() - button.contentCentreX());
}

}  // namespace

// The wrapped callback holds only a weak token of `alive` and tests it at each call. Once clean()
// has reset `alive`, a timer or slide that still fires does nothing, where it would otherwise use
// a scene that may be gone.
template <class F>
auto LevelScene::whileAlive(F callback) {
    return [token = std::weak_ptr<bool>(alive), callback](auto&&... args) {
        if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
    };
}

LevelScene::LevelScene(const LevelLayout& layout) : layout(layout) {}

LevelScene::~LevelScene() = default;

engine::Group& LevelScene::newScene() {
    sceneGroup = &engine::display().newGroup();
    sceneGroup->setId("game");
    engine::physics().start();
    ads = &shell::myAds();
    adPick = engine::random(2);

    // Runs parallel to layout.dragIds: flag i tells whether the body with id i already has its
    // drag handler.
    dragOn.assign(layout.dragIds.size(), false);
    finished = false;

    sndFizzle = engine::audio().loadSound("Fizzle.wav");
    sndExplode = engine::audio().loadSound("explode.wav");
    shell::printMemory();

    // Made before the build, which takes the label's height from it; outside the view until
    // init() puts it on top.
    pauseBtn = &engine::WidgetButton::create(nullptr, {
        .id = "pause",
        .defaultFile = "pausebtn.png",
        .overFile = "pausebtn-over.png",
        .width = 30,
        .height = 30,
        .left = 10,
        .top = 2,
        .label = "",
        .fontSize = 14,
        .onEvent = [this](const engine::WidgetButtonEvent& e) { return onButton(e); },
    });

    init();
    return *sceneGroup;
}

void LevelScene::init() {
    buildLevel();
    // Comes after the build because checkFrame() uses the target, the ground and the goal platform
    // without testing for null.
    startGame();
    sceneGroup->insert(*pauseBtn);
}

void LevelScene::buildLevel() {
    auto& display = engine::display();

    background = &display.newImage(sceneGroup, "background.png", 360, 570);
    background->setPosition(cw / 2, ch / 2);

    levelName = "level" + std::to_string(layout.levelNumber);
    if (layout.hasNextLevel) nextLevelName = "level" + std::to_string(layout.levelNumber + 1);

    ground = &display.newImage(sceneGroup, "ground.png", groundWidth, groundHeight);
    ground->setPosition(groundX, groundY);
    ground->setId("ground");
    engine::physics().addBody(*ground, fixedPartParams()).setCollisionListener(
        [this](const engine::CollisionEvent& e) { onGroundCollision(e); });

    levelLabel = &display.newText(sceneGroup, "Level " + std::to_string(layout.levelNumber),
                                  "ArmorPiercing", 16);
    levelLabel->setPosition(cw / 2, pauseBtn->contentCentreY());

    // One spark serves all destroyed pieces; it waits hidden until destroyPiece() moves it to
    // where a piece broke.
    spark = &display.newImage(sceneGroup, "electricity.png");
    spark->setPosition(-50, -50);
    spark->setVisible(false);

    const bool large = layout.platformKind == PlatformKind::largePlatform;
    const LayoutBody platformRule = goalPlatformRule(layout.platformWidth);
    goalPlatform = &engine::FrameAnimation::create(
        nullptr,
        {large ? "platformLarge2.png" : "platform2.png",
         large ? "platformLarge.png" : "platform.png"},
        platformRule.width, platformRule.height);
    goalPlatform->setX(ruleX(platformRule, cw, nullptr));
    // With the ground at 500 and 70 high, the platform's centre comes to 500 - 35 - 5 = 460.
    goalPlatform->setY(ruleY(platformRule, placedOf(*ground)));
    goalPlatform->setId("platform");
    sceneGroup->insert(*goalPlatform);
    goalPlatform->showFrame(1);
    engine::physics().addBody(*goalPlatform, fixedPartParams()).setCollisionListener(
        [this](const engine::CollisionEvent& e) { onPlatformCollision(e); });

    // Holds the bodies that later entries may name, beginning with the platform. It is emptied
    // after the build, since destroyPiece() can remove pieces during play and would leave dead
    // pointers here.
    made = {goalPlatform};
    for (const LayoutBody& entry : layout.bodies) {
        if (entry.kind == BodyKind::target) {
            makeTarget(entry);
        } else {
            makePiece(entry);
        }
    }
    made.clear();
}

// Throws when the id is not there yet, so a layout in the wrong order stops the build instead of
// putting a body in the wrong place.
engine::DisplayObject& LevelScene::madeBody(std::string_view id) const {
    for (engine::DisplayObject* object : made) {
        if (object->id() == id) return *object;
    }
    throw std::invalid_argument("level " + std::to_string(layout.levelNumber) + ": " +
                                std::string(id) + " is not made before the body that names it");
}

double LevelScene::placedX(const LayoutBody& entry) const {
    if (entry.xRef.empty()) return ruleX(entry, cw, nullptr);
    Placed ref = placedOf(madeBody(entry.xRef));
    return ruleX(entry, cw, &ref);
}

double LevelScene::placedY(const LayoutBody& entry) const {
    return ruleY(entry, placedOf(madeBody(entry.yRef)));
}

void LevelScene::makePiece(const LayoutBody& entry) {
    auto& piece = engine::display().newImage(sceneGroup, std::string(entry.picture),
                                             entry.width, entry.height);
    piece.setX(placedX(entry));
    piece.setY(placedY(entry));
    piece.setId(std::string(entry.id));
    // The turn follows the placement, because the rules count with the unturned size, and comes
    // before addBody(), so that the piece already stands as it should when it gets its body.
    if (entry.rotation != 0) piece.rotate(entry.rotation);
    engine::physics().addBody(piece, pieceParams(entry));
    made.push_back(&piece);
}

void LevelScene::makeTarget(const LayoutBody& entry) {
    const bool ball = layout.targetKind == TargetKind::ballTarget;
    // Frame 1 is the ordinary picture and frame 2 the lit one, shown at a touch of the platform
    // and at a win.
    target = &engine::FrameAnimation::create(
        nullptr, {ball ? "ball2.png" : "crate6.png", ball ? "ball.png" : "crate5.png"},
        entry.width, entry.height);
    target->setX(placedX(entry));
    target->setY(placedY(entry));
    target->setId("object");
    sceneGroup->insert(*target);
    target->showFrame(1);
    // A crate keeps the engine's default materials. The ball's values are set here and not read
    // from its layout entry, so a change in the row alone does not reach the body. Its radius is
    // the constant that checkFrame() also uses, which keeps the body and the rest height in step.
    engine::BodyParams params;
    if (ball) {
        params.radius = ballRadius;
        params.friction = 0.3;
        params.bounce = 0.6;
    }
    engine::physics().addBody(*target, params).setCollisionListener(
        [this](const engine::CollisionEvent& e) { onTargetCollision(e); });
    made.push_back(target);
}

void LevelScene::startGame() {
    // The test for 0 keeps a second call from adding a second listener, which would run the check
    // twice in each frame.
    if (frameListener == 0) frameListener = engine::frames().add([this] { checkFrame(); });
    engine::physics().start();
}

void LevelScene::pauseGame() {
    engine::frames().remove(frameListener);
    // Only a cleared id lets startGame() add the listener again after a pause.
    frameListener = 0;
    engine::physics().pause();
}

void LevelScene::checkFrame() {
    const int targetY = rules::roundedUp(target->y());
    const double halfHeight =
        layout.checkVariant == CheckVariant::crateCheck ? target->height() / 2 : ballRadius;
    const double platformTop = goalPlatform->y() - goalPlatform->height() / 2;
    // With the platform's top at 455, an upright crate 42 high rests at 455 - 21 = 434 and the
    // ball at 455 - 19 = 436. On the ground, whose top is 465, both values are 10 greater, so the
    // two windows of one unit either way never overlap.
    const int platformRestY = rules::roundedUp(platformTop - halfHeight);
    const int groundRestY = rules::roundedUp(ground->y() - ground->height() / 2 - halfHeight);

    if (layout.debugPrints) {
        engine::print("object.y = " + std::to_string(targetY) + " actual = " +
                      plainNumber(target->y()));
        engine::print("position " + std::to_string(platformRestY) + " actual = " +
                      plainNumber(platformTop - ballRadius));
    }

    engine::Body& body = *target->body();
    // Comes before the rest tests, which ask for a spin of exactly 0. If nothing else turns the
    // ball, a spin of 3 goes to 2, 1 and 0 in three frames.
    if (layout.checkVariant == CheckVariant::ballCheck) {
        rules::spinDamping([&] { return body.angularVelocity(); },
                           [&](double omega) { body.setAngularVelocity(omega); });
    }

    auto decide = [&](std::string_view result) {
        // The delayed call keeps `result` as a view, so it must be given text that outlives the
        // delay, as the literals below do; a temporary string would be gone by then.
        tEnd = engine::timers().after(endDelayMs, whileAlive([this, result] {
            endLevel(result);
        }));
        // Set at once and not when the timer fires. The rest tests below and in later frames then
        // fail, so a level is decided only once.
        finished = true;
    };

    if (!finished && rules::offScreen(target->x(), cw)) {
        decide("lose");
    }
    if (restTest(targetY, platformRestY)) {
        target->showFrame(2);
        goalPlatform->showFrame(2);
        engine::audio().play(sndFizzle);
        if (adPick == 1) {
            ads->show_video_ad();
        } else {
            ads->inter_show_ad();
        }
        decide("win");
    } else if (restTest(targetY, groundRestY)) {
        ads->bannernet_banner();
        if (ads->banner) ads->banner->show();
        decide("lose");
    }
}

// The speed is the length of the whole velocity, so a target that slides sideways at the right
// height does not count as resting.
bool LevelScene::restTest(int targetY, int restY) const {
    const engine::Body& body = *target->body();
    const engine::Vec2 v = body.linearVelocity();
    return rules::restTest(targetY, restY, body.angularVelocity(), std::hypot(v.x, v.y),
                           finished);
}

void LevelScene::onPlatformCollision(const engine::CollisionEvent& event) {
    if (event.phase != engine::CollisionPhase::began) return;
    for (std::size_t i = 0; i < layout.dragIds.size(); ++i) {
        // The flag keeps a piece that bounces or comes back from getting a new handler at every
        // contact.
        if (event.other.id() == layout.dragIds[i] && !dragOn[i]) {
            event.other.setTouchListener(engine::BodyDragHandler{});
            dragOn[i] = true;
        }
    }
}

void LevelScene::onGroundCollision(const engine::CollisionEvent& event) {
    if (event.phase != engine::CollisionPhase::began) return;
    // The target is spared because checkFrame() has to find it at rest on the ground to decide a
    // loss.
    if (event.other.id() != "object") destroyPiece(event.other);
}

void LevelScene::destroyPiece(engine::DisplayObject& body) {
    // Drops the hide timer of an earlier piece. Otherwise, when two pieces break within 10 ms, the
    // first one's timer would cut short the second one's spark.
    engine::timers().cancel(tSpark);
    spark->setPosition(body.x(), body.y());
    spark->setVisible(true);
    engine::audio().play(sndExplode);
    body.removeSelf();
    tSpark = engine::timers().after(flashMs, whileAlive([this] { spark->setVisible(false); }));
}

void LevelScene::onTargetCollision(const engine::CollisionEvent& event) {
    if (event.phase != engine::CollisionPhase::began || event.other.id() != "platform") return;
    target->showFrame(2);
    goalPlatform->showFrame(2);
    engine::audio().play(sndFizzle);
    // The other body of this contact is the goal platform: the only body with that id.
    tReset = engine::timers().after(flashMs, whileAlive([this] { resetFrames(*goalPlatform); }));
}

void LevelScene::resetFrames(engine::FrameAnimation& body) {
    target->showFrame(1);
    body.showFrame(1);
}

bool LevelScene::onButton(const engine::WidgetButtonEvent& event) {
    // Only the release acts, so a press that ends in some other way changes nothing.
    if (event.phase != engine::TouchPhase::ended) return true;
    const std::string& id = event.target.id();
    if (id == "pause") {
        pauseBtn->setVisible(false);
        pauseGame();
        showPlayButton();
        showRestartMenuButtons();
        pauseBtn->setEnabled(false);
    } else if (id == "play") {
        pauseBtn->setVisible(true);
        startGame();
        // Play is disabled before it slides out, so it cannot be pressed again on its way.
        playBtn->setEnabled(false);
        pauseBtn->setEnabled(true);
        trPlay = slideOut(playBtn, -50);
        if (menuBtn) trMenu = slideOut(menuBtn, -150);
        if (restartBtn) trRestart = slideOut(restartBtn, -100);
    } else if (id == "restart") {
        // The scene is cleaned and gone when changeScene returns: nothing may follow it.
        shell::director->changeScene("load" + levelName);
    } else if (id == "menu") {
        shell::director->changeScene("loadmainmenu");
    } else if (id == "next" && layout.hasNextLevel) {
        shell::director->changeScene("load" + nextLevelName);
    }
    return true;
}

engine::WidgetButton& LevelScene::slideButton(std::string id, std::string label, double left) {
    return engine::WidgetButton::create(sceneGroup, {
        .id = std::move(id),
        .defaultFile = "crate1.png",
        .overFile = "crate2.png",
        .width = 50,
        .height = 30,
        .left = left,
        .top = slideTop,
        .label = std::move(label),
        .font = "ArmorPiercing",
        .fontSize = 12,
        .labelColor = {255, 255, 255, 255},
        .labelColorOver = {0, 0, 0, 255},
        .onEvent = [this](const engine::WidgetButtonEvent& e) { return onButton(e); },
    });
}

engine::TransitionId LevelScene::slide(engine::WidgetButton& button, double centreX) {
    return engine::transitions().moveX(button, xForCentre(button, centreX), slideMs);
}

// Slides the button named by `handle` out; at the end of its slide it is removed, and the
// handle cleared only if it still names it (a later pause may have made a new one).
engine::TransitionId LevelScene::slideOut(engine::WidgetButton*& handle, double centreX) {
    engine::WidgetButton* button = handle;
    // `handle` refers to the scene's own member, so capturing it by reference still works after
    // this function returns. It needs the scene to be alive, which whileAlive() tests first.
    return engine::transitions().moveX(
        *button, xForCentre(*button, centreX), slideMs,
        whileAlive([&handle, button](engine::DisplayObject&) {
            if (handle == button) handle = nullptr;
            button->removeSelf();
        }));
}

void LevelScene::showPlayButton() {
    playBtn = &slideButton("play", "Play", -50);
    trPlay = slide(*playBtn, cw / 2 + 50);
}

// Restart stops at the middle and Menu 50 to its left, while Play or Next takes the place 50 to
// its right. As the buttons are 50 wide, they end up edge to edge, at centres 110, 160 and 210 for
// a content width of 320.
void LevelScene::showRestartMenuButtons() {
    restartBtn = &slideButton("restart", "Restart", -100);
    trRestart = slide(*restartBtn, cw / 2);
    menuBtn = &slideButton("menu", "Menu", -150);
    trMenu = slide(*menuBtn, cw / 2 - 50);
}

void LevelScene::showNextButton() {
    nextBtn = &slideButton("next", "Next", -50);
    trNext = slide(*nextBtn, cw / 2 + 50);
}

void LevelScene::endLevel(std::string_view result) {
    const bool win = result == "win";
    // Ends the frame check and the physics, so nothing moves behind the end screen.
    pauseGame();
    endImage = &engine::display().newImage(
        sceneGroup, win ? "levelcompletion.png" : "levelFailed.png", 360, 570);
    endImage->setPosition(cw / 2, ch / 2);
    // The picture covers a pause menu left from a pause during the wait: its buttons are not
    // to be pressed through it.
    endImage->setTouchListener([](const engine::TouchEvent&) { return true; });
    if (win && rules::winSaves(layout.unlockRule)) {
        // The new value is set before saving because saveProgress() writes the global. Under
        // unlockIfCurrent, winning level 71 with progress at 71 gives 72; with progress at 74 it
        // stays 74, and the file is still written.
        shell::CURRENT_LEVEL =
            rules::unlockedLevel(layout.unlockRule, layout.levelNumber, shell::CURRENT_LEVEL);
        saveProgress();
    }
    pauseBtn->setVisible(false);
    // Nothing may pause or resume under the end screen: a press held on one of these across
    // its coming ends as cancelled. Before the end screen's own Restart and Menu take over
    // those names below.
    for (engine::WidgetButton* button : {pauseBtn, playBtn, restartBtn, menuBtn}) {
        if (button) button->setEnabled(false);
    }
    // Made after the picture so that they lie above it and its touch listener does not take their
    // presses.
    showRestartMenuButtons();
    if (win && layout.hasNextLevel) showNextButton();
}

void LevelScene::saveProgress() {
    saveFile("Level.data", shell::CURRENT_LEVEL);  // its decimal text
    engine::print("CURRENT_LEVEL after saving: " + std::to_string(shell::CURRENT_LEVEL));
}

// Nothing is shown to the player when the file cannot be written; stderr says why.
void LevelScene::saveFile(const std::string& name, int level) {
    shell::writeProgressFile(name, level);
}

// Ends what could still call into the scene. The display objects are left in place, and the caller
// removes the view, as layoutListing() does.
void LevelScene::clean() {
    if (ads && ads->banner) ads->releaseBanner();
    pauseGame();
    engine::physics().stop();
    for (engine::TimerId timer : {tReset, tEnd, tSpark}) engine::timers().cancel(timer);
    for (engine::TransitionId slide : {trPlay, trMenu, trRestart, trNext}) {
        engine::transitions().cancel(slide);
    }
    engine::audio().stopAll();
    // Silences any wrapped callback that still gets called in spite of the cancels above.
    alive.reset();
}

}  // namespace levels
