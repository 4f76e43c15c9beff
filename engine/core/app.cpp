/*
 * Starts SDL, the window or offscreen frame and the subsystems, then drives them all from one tick
 * counter. The constructor builds in a fixed order and, when a step throws, tears down what had
 * started before passing the error on. In a window, runWindowLoop turns SDL events into queued
 * touches, runs as many ticks as real time calls for and presents a frame when it has to be drawn.
 * Drawing goes through a draw list recorded from the stage, which is compared with the one last
 * played. The free accessors at the end reach the single live App.
 */
#include "engine/core/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/display/display.h"
#include "engine/display/display_impl.h"
#include "engine/display/renderer.h"
#include "engine/loop/frame_listeners.h"
#include "engine/loop/timers.h"
#include "engine/loop/transitions.h"
#include "engine/physics/physics.h"
#include "engine/system/console.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/replace_file.h"
#include "engine/touch/touch.h"

namespace engine {
namespace {

// Set before the subsystems start, so the free accessors already work while the constructor runs;
// cleared after tearDown, both in the destructor and when construction fails.
App* currentApp = nullptr;

constexpr int headlessWidth = 320;   // window pixels of the offscreen frame by default
constexpr int headlessHeight = 480;
constexpr double screenShare = 0.9;  // the default window fills at most this much of the display
// 250 ms is about 15 ticks: the most one pass of the window loop can catch up.
constexpr double maxCatchUpMs = 250;  // after a stall the loop drops time rather than race

std::string sdlError() { return SDL_GetError(); }

// An accelerated renderer (a GPU, or Mesa's software GL), else SDL's software one drawing
// straight into the window's surface: through a GL texture it would cost the accelerated
// path's start-up without its speed. SDL_RENDER_DRIVER, when set, chooses as SDL documents.
SDL_Renderer* makeWindowRenderer(SDL_Window* window) {
    // An empty value counts as unset and takes the accelerated branch.
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    auto software = [&] {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the variable of that name still wins
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    SDL_Renderer* renderer = nullptr;
    if (asked && SDL_strcasecmp(asked, "software") == 0)
        renderer = software();
    else if (asked && *asked)
        renderer = SDL_CreateRenderer(window, -1, 0);
    else
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A named driver that can't be made ends here too, so a wrong name costs speed but not the
    // window.
    if (!renderer) renderer = software();
    if (!renderer) throw EngineError("cannot make a renderer: " + sdlError());
    return renderer;
}

// An SDL stream that appends to memory: what SDL_image writes to a file of its own it does
// not check, and a full disk would leave a cut picture reported as saved.
struct PngBytes {
    std::string bytes;
    // Memory ran out during a write. encodePng checks it beside the encoder's own result, so a
    // picture with a gap is not taken for a whole one.
    bool failed = false;
};

PngBytes& bytesOf(SDL_RWops* stream) { return *static_cast<PngBytes*>(stream->hidden.unknown.data1); }

// Called from C code, which an exception must not cross, so bad_alloc becomes a flag and SDL's
// error. The result counts items of `size` bytes, as SDL's write does, and 0 tells of failure.
size_t appendPngBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    try {
        bytesOf(stream).bytes.append(static_cast<const char*>(data), size * count);
    } catch (const std::bad_alloc&) {
        bytesOf(stream).failed = true;
        SDL_OutOfMemory();
        return 0;
    }
    return count;
}

// Only where it stands (a tell): the encoder writes straight on.
Sint64 seekPngBytes(SDL_RWops* stream, Sint64 offset, int whence) {
    // Offset 0 from the current place or from the end gives the same answer, since bytes are only
    // appended.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the picture's bytes are written in order");
    return static_cast<Sint64>(bytesOf(stream).bytes.size());
}

// The surface as PNG bytes; nothing, with SDL's error set, when it can't be encoded.
std::optional<std::string> encodePng(SDL_Surface* surface) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    // Lives on this stack frame while the stream points at it, so the stream has to be closed
    // before the function returns.
    PngBytes out;
    stream->hidden.unknown.data1 = &out;  // SDL leaves the rest of a new stream unset
    stream->size = [](SDL_RWops* s) { return static_cast<Sint64>(bytesOf(s).bytes.size()); };
    stream->seek = seekPngBytes;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = appendPngBytes;
    stream->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    // The last argument 0 leaves the stream open after encoding; it is closed once, below, whether
    // or not encoding worked.
    const bool encoded = IMG_SavePNG_RW(surface, stream, 0) == 0 && !out.failed;
    SDL_RWclose(stream);
    if (!encoded) return std::nullopt;
    // A member is not moved on return by itself; without std::move the whole picture would be
    // copied.
    return std::move(out.bytes);
}

}  // namespace

struct App::Impl {
    AppConfig config;
    bool sdlStarted = false, imageStarted = false, ttfStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr;  // headless: what the renderer draws into
    SDL_Renderer* renderer = nullptr;
    // render records into `next`, and after playing it swaps the two, so `shown` is always what
    // the renderer drew last.
    DrawList shown, next;  // the frame last drawn, and the one just recorded
    bool redraw = true;    // the window needs its frame again (first frame, expose, resize)
    bool presented = false;

    Display display;
    Timers timers;
    Transitions transitions;
    FrameListeners frames;
    Touch touch;
    Console console;
    Random random;
    Files files;
    // Pointers, unlike the subsystems above, so that the constructor can make these two last and
    // tearDown can drop them at a chosen moment.
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Audio> audio;

    std::uint64_t ticks = 0;
    bool quit = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, std::int64_t> fingers;  // SDL finger: our finger number (1 on)
    // Counts up and is not reused, so a new touch differs from an earlier one even if SDL gives
    // both the same id. 0 stays free for the mouse.
    std::int64_t nextFinger = 1;

    void startSdl();
    void openFrame();
    void tearDown();
    void record(DrawList& frame);
    void queueTouch(TouchPhase phase, double windowX, double windowY, std::int64_t finger);
    void handle(const SDL_Event& event);
};

void App::Impl::startSdl() {
    // Override priority beats the environment: a headless run stays off the screen even where
    // SDL_VIDEODRIVER is set.
    if (config.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!config.headless && !SDL_getenv("SDL_VIDEODRIVER")) {
        // Only the display system that is named is tried: probing the other one only adds its
        // library's complaints on stderr before our one line.
        const bool x11 = SDL_getenv("DISPLAY"), wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (!x11 && !wayland)
            throw EngineError("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        // With both variables set no hint is given and SDL picks between the two itself.
        if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (config.headless) throw EngineError("cannot start SDL: " + sdlError());
        throw EngineError("no display to open a window on (" + sdlError() + ")");
    }
    // Each started flag is set as soon as its library is up, so a throw further down makes
    // tearDown quit exactly the libraries that run.
    sdlStarted = true;
    if (!config.headless && !SDL_getenv("SDL_VIDEODRIVER")) {
        // SDL falls back to drivers that draw nowhere; a window there would never be seen.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
            throw EngineError("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
    }
    // Missing PNG support does not stop the start; the flag just keeps IMG_Quit paired with a
    // successful start.
    imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (TTF_Init() != 0) throw EngineError("cannot start the font library: " + std::string(TTF_GetError()));
    ttfStarted = true;
}

void App::Impl::openFrame() {
    int width = config.windowWidth, height = config.windowHeight;
    if (config.headless) {
        // One missing side replaces both: 800x0 becomes 320x480, not 800x480.
        if (width <= 0 || height <= 0) width = headlessWidth, height = headlessHeight;
        frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (!frame) throw EngineError("cannot make a " + std::to_string(width) + "x" +
                                      std::to_string(height) + " frame: " + sdlError());
        renderer = SDL_CreateSoftwareRenderer(frame);
        if (!renderer) throw EngineError("cannot make a renderer: " + sdlError());
    } else {
        if (width <= 0 || height <= 0) {
            // The largest 2:3 window that fits the share of the usable screen.
            SDL_Rect usable{0, 0, headlessWidth, headlessHeight};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 356, 534};
            int unit = static_cast<int>(std::min(usable.w * screenShare / 2, usable.h * screenShare / 3));
            unit = std::max(unit, 1);
            width = 2 * unit;
            height = 3 * unit;
        }
        // The renderer takes tens of milliseconds to make; the first picture decodes meanwhile.
        display.impl().attach(nullptr, files.assetDirectory());
        // Needed before the prefetch: the content scale it sets decides whether the plain or the
        // "@2x" file is read, and the decode is stored under that file's path.
        display.setWindowSize(width, height);
        if (!config.firstPicture.empty()) display.impl().prefetch(config.firstPicture);
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE);
        if (!window) throw EngineError("no display to open a window on (" + sdlError() + ")");
        renderer = makeWindowRenderer(window);
        // The size the renderer really got may differ from the one requested, so the layout is
        // worked out again from its output pixels.
        SDL_GetRendererOutputSize(renderer, &width, &height);
    }
    display.impl().attach(renderer, files.assetDirectory());
    display.setWindowSize(width, height);
}

// Undoes a full or a half-finished start, hence the tests on each pointer and flag. The order
// matters: callbacks are dropped first, then what they could touch; whatever was made with a
// library goes before that library quits.
void App::Impl::tearDown() {
    timers.cancelAll();
    transitions.cancelAll();
    frames.clear();
    display.impl().stage->removeAll();  // bodies go while the world is there
    physics.reset();
    // Its destructor still calls the mixer and SDL's audio subsystem, so it has to come before
    // SDL_Quit.
    audio.reset();
    // Closes the fonts and releases the textures, which needs the renderer and the font library
    // still alive.
    display.impl().detach();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr, frame = nullptr, window = nullptr;
    if (ttfStarted) TTF_Quit();
    if (imageStarted) IMG_Quit();
    if (sdlStarted) SDL_Quit();
    ttfStarted = imageStarted = sdlStarted = false;
}

App::App(const AppConfig& config) {
    // Checked before currentApp is touched, so a refused second App leaves the running one as it
    // was.
    if (currentApp) throw EngineError("an engine is already running");
    impl_ = std::make_unique<Impl>();
    impl_->config = config;
    currentApp = this;
    try {
        Impl& d = *impl_;
        d.startSdl();
        std::filesystem::path documents = config.documentsDir;
        if (documents.empty()) {
            if (config.application.empty())
                throw EngineError("no documents folder: the configuration names neither a folder nor the application");
            documents = Files::userFolder(config.organisation, config.application);
        }
        d.files = Files(documents, config.assetDir);
        // The error_code form reports an unreadable path as "no directory", so it ends in the
        // EngineError below and not in a filesystem exception.
        std::error_code error;
        if (!std::filesystem::is_directory(d.files.assetDirectory(), error))
            throw EngineError("asset folder not found: " + d.files.assetDirectory().string());
        d.openFrame();
        // Timers and transitions read the tick clock, not real time, so they stand still between
        // ticks and a slow machine does not skip them ahead.
        d.timers.setClock([this] { return nowMs(); });
        d.transitions.setClock([this] { return nowMs(); });
        // The system clock is used for the seed only when the configuration gives none; with a
        // seed the generator starts the same way in each run.
        d.random.seed(config.seed.value_or(static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count())));
        d.physics = std::make_unique<Physics>();
        d.audio = std::make_unique<Audio>();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the clean-up has to happen here.
        impl_->tearDown();
        currentApp = nullptr;
        throw;
    }
}

App::~App() {
    impl_->tearDown();
    currentApp = nullptr;
}

App& App::current() {
    // For callers that need an App. Code that may run without one asks currentOrNull, which
    // returns null.
    assert(currentApp && "no engine::App exists");
    return *currentApp;
}

App* App::currentOrNull() { return currentApp; }

const AppConfig& App::config() const { return impl_->config; }

Display& App::display() { return impl_->display; }
Timers& App::timers() { return impl_->timers; }
Transitions& App::transitions() { return impl_->transitions; }
FrameListeners& App::frames() { return impl_->frames; }
Touch& App::touch() { return impl_->touch; }
// physics() and audio() dereference pointers filled at the end of the constructor and emptied in
// tearDown; the other subsystems exist as long as Impl does.
Physics& App::physics() { return *impl_->physics; }
Audio& App::audio() { return *impl_->audio; }
Console& App::console() { return impl_->console; }
Random& App::random() { return impl_->random; }
Files& App::files() { return impl_->files; }

void App::tick() {
    Impl& d = *impl_;
    // Counted first, so everything in this tick sees its new time: the first tick runs at 16.67
    // ms, not 0. Touches are delivered before the physics step, so what their handlers change
    // takes part in it. Collision events follow the step at once, before timers, transitions and
    // frame listeners run.
    ++d.ticks;
    d.touch.deliverQueued();
    d.physics->step();
    d.physics->deliverEvents();
    d.timers.runDue(nowMs());
    d.transitions.advance(nowMs());
    d.frames.runAll();
}

std::uint64_t App::tickCount() const { return impl_->ticks; }

// Multiplying before dividing keeps whole seconds exact (tick 60 is 1000 ms, not 1000.0000001).
double App::nowMs() const { return static_cast<double>(impl_->ticks) * 1000.0 / ticksPerSecond; }

// Records without drawing. A hidden stage leaves the list empty, which still counts as a change if
// the last frame showed something.
void App::Impl::record(DrawList& frame) {
    frame.clear();
    Display::Impl& d = display.impl();
    Renderer drawer(frame, d.scale, d.offsetX, d.offsetY);
    if (d.stage->isVisible()) d.stage->draw(drawer);
}

// A frame equal to the one last drawn is not drawn again: at rest the window costs next to
// nothing.
bool App::render(bool force) {
    Impl& d = *impl_;
    // Recorded on every call, forced or not, because the comparison needs the complete new frame.
    d.record(d.next);
    if (!force && d.next == d.shown) return false;
    d.next.play(d.renderer);
    d.shown.swap(d.next);
    return true;
}

bool App::saveFrame(const std::filesystem::path& pngFile, std::string* why) {
    // Forced by default, so the pixels read below come from a fresh drawing; they are read without
    // presenting first, as SDL does not keep the back buffer's content after a present.
    render();
    auto failed = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return failed(sdlError());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return failed(sdlError());
    std::optional<std::string> png;
    // A failed read and a failed encoding both leave `png` empty and share the return below. The
    // pitch is passed because surface rows may be padded beyond width * 3 bytes.
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0)
        png = encodePng(shot);
    SDL_FreeSurface(shot);
    if (!png) return failed(sdlError());
    // Reached only with the complete PNG in memory, so a picture that can't be encoded never
    // touches an existing file.
    FileWrite written = writeWholeFile(pngFile, *png);
    return written.outcome == FileWrite::written || failed(written.why);
}

void App::requestQuit() { impl_->quit = true; }

// Converts with the scale and offsets of the moment the event is handled; the touch itself waits
// for deliverQueued in the next tick.
void App::Impl::queueTouch(TouchPhase phase, double windowX, double windowY, std::int64_t finger) {
    touch.queue(phase, display.toContentX(windowX), display.toContentY(windowY), finger);
}

void App::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int width = 0, height = 0;
                    SDL_GetRendererOutputSize(renderer, &width, &height);
                    display.setWindowSize(width, height);
                    redraw = true;
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: redraw = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw = true; break;
        // The mouse is finger 0; SDL's mouse copies of real touches come as finger events.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                queueTouch(TouchPhase::began, event.button.x, event.button.y, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the button held is ignored, so a moved touch always follows a began.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                queueTouch(TouchPhase::moved, event.motion.x, event.motion.y, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            // Asking for mouseDown drops a release whose press was never seen.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                queueTouch(TouchPhase::ended, event.button.x, event.button.y, 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // SDL gives finger positions as fractions of the window: 0.5 in a window 640 wide is
            // 320. The mouse events above are in window units already.
            double x = f.x * display.windowWidth(), y = f.y * display.windowHeight();
            if (event.type == SDL_FINGERDOWN) {
                fingers[f.fingerId] = nextFinger++;
                queueTouch(TouchPhase::began, x, y, fingers[f.fingerId]);
                break;
            }
            auto it = fingers.find(f.fingerId);
            // A motion or release of a finger whose press was not recorded is dropped.
            if (it == fingers.end()) break;
            std::int64_t finger = it->second;
            // The number was copied above because erasing invalidates the iterator; the ended
            // touch still has to carry it.
            if (event.type == SDL_FINGERUP) fingers.erase(it);
            queueTouch(event.type == SDL_FINGERUP ? TouchPhase::ended : TouchPhase::moved, x, y, finger);
            break;
        }
        default: break;
    }
}

// Real time gathers in pendingMs and is spent in whole ticks. A pass that took 40 ms runs two
// ticks, keeps 6.67 ms for the next and then sleeps about 10 ms. Events are handled first, so
// their touches reach the first of those ticks.
int App::runWindowLoop() {
    Impl& d = *impl_;
    const double countsPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    std::uint64_t last = SDL_GetPerformanceCounter();
    double pendingMs = 0;
    while (!d.quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) d.handle(event);
        std::uint64_t now = SDL_GetPerformanceCounter();
        pendingMs = std::min(pendingMs + static_cast<double>(now - last) / countsPerMs, maxCatchUpMs);
        last = now;
        bool ticked = false;
        // The quit test stops the catching up as soon as a tick asks to quit.
        while (pendingMs >= tickMs && !d.quit) {
            tick();
            pendingMs -= tickMs;
            ticked = true;
        }
        // An exposed or resized window forces the drawing even without a tick; after ordinary
        // ticks an unchanged frame is neither drawn nor presented.
        if ((ticked || d.redraw) && render(d.redraw)) {
            SDL_RenderPresent(d.renderer);
            d.redraw = false;
            if (!d.presented) {
                d.presented = true;
                d.audio->openDevice();  // after the first frame, so that the window waits for nothing
            }
        }
        // After a quit in mid catch-up more than a tick can still be pending; the test keeps a
        // negative wait from being cast to an unsigned one. The cast drops the fraction, so the
        // loop wakes slightly early and not late.
        if (pendingMs < tickMs) SDL_Delay(static_cast<Uint32>(tickMs - pendingMs));
    }
    return 0;
}

Display& display() { return App::current().display(); }
Timers& timers() { return App::current().timers(); }
Transitions& transitions() { return App::current().transitions(); }
FrameListeners& frames() { return App::current().frames(); }
Touch& touch() { return App::current().touch(); }
Physics& physics() { return App::current().physics(); }
Audio& audio() { return App::current().audio(); }
Console& console() { return App::current().console(); }
Random& random() { return App::current().random(); }
Files& files() { return App::current().files(); }

}  // namespace engine
