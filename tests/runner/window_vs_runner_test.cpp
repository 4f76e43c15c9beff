// The game in its window and kelvora-run draw the same frame: the window under Xvfb is
// grabbed from the X server and compared with the runner's shot of the same moment.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/launch.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace runner::test {
namespace {

using Clock = std::chrono::steady_clock;
using suite::Finished;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // row by row
};

bool onPath(const std::string& program) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// SDL makes and drops a window of its own while it sets up GL; one listed and gone before it
// is asked about is no error.
int ignoreGoneWindows(Display*, XErrorEvent* error) {
    if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch) std::abort();
    return 0;
}

// The largest mapped window on the screen: the game's.
bool findGameWindow(Display* x, int& left, int& top, int& width, int& height) {
    Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return false;
    int best = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width * a.height <= best) continue;
        best = a.width * a.height;
        left = a.x, top = a.y, width = a.width, height = a.height;
    }
    if (children) XFree(children);
    return best > 1;
}

Picture grab(Display* x, int left, int top, int width, int height) {
    Picture p{width, height, {}};
    XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        return static_cast<unsigned char>((pixel >> shift) & 0xff);
    };
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            unsigned long pixel = XGetPixel(image, xx, yy);
            p.rgb.push_back(channel(pixel, image->red_mask));
            p.rgb.push_back(channel(pixel, image->green_mask));
            p.rgb.push_back(channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return p;
}

Picture load(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    Picture p{s->w, s->h, {}};
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        p.rgb.insert(p.rgb.end(), row, row + 3 * s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

bool allBlack(const Picture& p) {
    for (unsigned char c : p.rgb)
        if (c > 8) return false;
    return true;
}

// Nowhere to show a window: one line on stderr saying so, and a failure exit, not a window
// that nobody can see. DISPLAY names a server that isn't there in the second case.
TEST(NoDisplay, WithoutADisplayTheGameSaysSoInOneLine) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kelvora-nodisplay-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const std::optional<std::string>& display : {std::optional<std::string>(), std::optional<std::string>(":9999")}) {
        // Leak reports off: in sanitizer builds the system's D-Bus library, which SDL starts,
        // reports its own allocation on this early exit.
        Finished run = suite::run({.args = {KELVORA_GAME},
                                   .dir = dir,
                                   .env = {{"DISPLAY", display},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"SDL_VIDEODRIVER", std::nullopt},
                                           {"HOME", dir.string()},
                                           {"ASAN_OPTIONS", "detect_leaks=0"}}});
        EXPECT_EQ(run.ending.words(), "exit 1") << display.value_or("no DISPLAY");
        EXPECT_TRUE(run.err.starts_with("kelvora: no display")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    std::filesystem::remove_all(dir);
}

// The window draws through the accelerated renderer (Mesa's software GL under Xvfb), or
// through SDL's software renderer when that is asked for, as it is when no accelerated one
// can be made.
class WindowVsRunner : public testing::TestWithParam<std::optional<std::string>> {};

TEST_P(WindowVsRunner, TheSplashFrameIsTheSame) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kelvora-window-" + std::to_string(getpid()) + GetParam().value_or(""));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "home");

    // A screen of its own; Xvfb writes the display number it took to the pipe. Clients reach it
    // by its abstract socket alone, so that it makes no /tmp/.X11-unix.
    int displayFd[2];
    ASSERT_EQ(pipe2(displayFd, O_CLOEXEC), 0);
    suite::Child server({.args = {"Xvfb", "-displayfd", "3", "-screen", "0", "400x600x24", "-nolisten", "tcp",
                                  "-nolisten", "unix"},
                         .dir = dir,
                         .name = "xvfb",
                         .handOver = {{displayFd[1], 3}}});
    close(displayFd[1]);
    const std::optional<std::string> number = suite::readLine(displayFd[0]);
    close(displayFd[0]);
    ASSERT_TRUE(number && !number->empty()) << server.err();
    std::string displayName = ":" + *number;

    Display* x = XOpenDisplay(displayName.c_str());
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(ignoreGoneWindows);
    // Leak reports off, as above: the D-Bus and GL libraries report their own at its end.
    suite::Child game({.args = {KELVORA_GAME},
                       .dir = dir,
                       .env = {{"DISPLAY", displayName},
                               {"HOME", (dir / "home").string()},
                               {"XDG_DATA_HOME", std::nullopt},
                               {"SDL_VIDEODRIVER", std::nullopt},
                               {"SDL_RENDER_DRIVER", GetParam()},
                               {"ASAN_OPTIONS", "detect_leaks=0"}},
                       .name = "game"});

    // The splash lasts 1000 ms of play: take the first drawn frame. A window shows black from
    // when it appears until then, which on a busy machine can be seconds; a frame still black
    // at the deadline is compared as it is (a picture missing from the assets draws black).
    int left = 0, top = 0, width = 0, height = 0;
    Picture window;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    bool mapped = false;
    while (Clock::now() < deadline && game.running()) {
        if (!mapped) mapped = findGameWindow(x, left, top, width, height);
        if (mapped) {
            window = grab(x, left, top, width, height);
            if (!allBlack(window)) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const suite::Ending gameEnded = game.stop();
    XCloseDisplay(x);
    const suite::Ending serverEnded = server.stop();
    EXPECT_EQ(gameEnded.words(), "exit 0") << game.err();
    EXPECT_EQ(serverEnded.words(), "exit 0") << server.err();
    ASSERT_TRUE(mapped) << "no window appeared\n" << game.err();
    ASSERT_EQ(window.rgb.size(), static_cast<std::size_t>(3 * width * height));

    std::string size = std::to_string(width) + "x" + std::to_string(height);
    Finished shot = suite::run({.args = {KELVORA_RUN, "--window", size, "--data-dir", (dir / "docs").string(), "-"},
                                .dir = dir,
                                .input = "300 shot shot.png\n"});
    ASSERT_EQ(shot.ending.words(), "exit 0") << shot.err;
    Picture runner = load(dir / "shot.png");
    ASSERT_EQ(runner.width, width);
    ASSERT_EQ(runner.height, height);

    // Another rasteriser places a scaled picture up to half a pixel apart and filters it its
    // own way: thin bright lines differ a lot on their edges. A tolerance per channel on
    // nearly all pixels, and a small mean difference, still catch a missing, moved or
    // miscoloured picture.
    std::size_t far = 0;
    double total = 0;
    for (std::size_t i = 0; i < window.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = i; c < i + 3; ++c) {
            int d = std::abs(int(window.rgb[c]) - int(runner.rgb[c]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 64) ++far;
    }
    const double pixels = static_cast<double>(window.rgb.size() / 3);
    EXPECT_LT(total / (3 * pixels), 2.5) << "window " << size;
    EXPECT_LT(static_cast<double>(far), 0.01 * pixels) << "window " << size;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowVsRunner,
                         testing::Values(std::nullopt, std::optional<std::string>("software")),
                         [](const auto& info) { return info.param ? *info.param : std::string("accelerated"); });

}  // namespace
}  // namespace runner::test
