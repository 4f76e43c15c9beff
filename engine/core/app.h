#pragma once
// The engine's root object: owns every subsystem and runs the fixed 60 Hz tick.
// One App exists at a time; the free accessors below reach it (the game's code reads like
// "display().stage()", "timers().after(...)"), tests make their own App.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class Display;
class Timers;
class Transitions;
class FrameListeners;
class Touch;
class Physics;
class Audio;
class Console;
class Random;
class Files;

// Thrown for set-up failures that stop the engine (no display, unreadable asset folder).
struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AppConfig {
    std::string title;                // the window's title
    // Name the platform's per-user folder that serves as documents directory when none is given.
    std::string organisation, application;
    bool headless = false;            // SDL dummy drivers, offscreen software frame
    int windowWidth = 0;              // 0: headless 320x480; window: largest 2:3 fitting 90% of the display
    int windowHeight = 0;
    std::filesystem::path assetDir;   // empty: "assets" beside the executable
    std::filesystem::path documentsDir;  // empty: the per-user folder of organisation/application
    std::optional<std::uint64_t> seed;   // random seed; unset: from the clock
    std::string firstPicture;         // window: decoded while the window and renderer are made
};

class App {
public:
    static constexpr int ticksPerSecond = 60;
    static constexpr double tickMs = 1000.0 / ticksPerSecond;

    explicit App(const AppConfig& config);  // throws EngineError
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& current();  // the live App; asserts there is one
    static App* currentOrNull();
    const AppConfig& config() const;

    Display& display();
    Timers& timers();
    Transitions& transitions();
    FrameListeners& frames();
    Touch& touch();
    Physics& physics();
    Audio& audio();
    Console& console();
    Random& random();
    Files& files();

    // One logic tick: queued input, physics step, collision events, timers due, transitions,
    // frame listeners. Rendering is separate so headless runs draw only when asked.
    void tick();
    std::uint64_t tickCount() const;
    double nowMs() const;  // tickCount * tickMs: the only clock the game sees

    // Draws the current frame, unless `force` is false and nothing drawn changed since the
    // frame last drawn (no object added, removed, moved, shown, re-pictured, re-texted...,
    // no letterbox change). Returns whether it drew.
    bool render(bool force = true);
    // Renders, then writes what the window shows. False, with the reason in `why` when given,
    // unless the whole file was written.
    bool saveFrame(const std::filesystem::path& pngFile, std::string* why = nullptr);

    // Window mode: pump SDL events into touches, tick at 60 Hz, render, until closed.
    int runWindowLoop();
    void requestQuit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

Display& display();
Timers& timers();
Transitions& transitions();
FrameListeners& frames();
Touch& touch();
Physics& physics();
Audio& audio();
Console& console();
Random& random();
Files& files();

}  // namespace engine
